// The management page of a department as a user sees it at a tablet's and a desktop's width:
// every disease name readable, every heading clear of the buttons.
#include "core/di/qml_holders.h"
#include "features/departments/data/api/departments_client.h"
#include "features/departments/departments_entries.h"
#include "support/layout_checks.h"
#include "support/loopback_client.h"
#include "support/scene_capture.h"
#include "support/screen_driver.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QTest>

#include <functional>

using namespace zqv;
using namespace zqv::test;

namespace {

// Names that agree for longer than a pane is wide.
const QByteArray offered = R"([
    {"id": 1, "name": "Arrhythmogenic right ventricular cardiomyopathy, type 5"},
    {"id": 2, "name": "Arrhythmogenic right ventricular cardiomyopathy, type 8"},
    {"id": 3, "name": "Arrhythmogenic right ventricular cardiomyopathy, type 9"},
    {"id": 4, "name": "Arrhythmogenic right ventricular cardiomyopathy, type 10"},
    {"id": 5, "name": "Brugada syndrome"}
])";
// Two of the five offered, so the page has 1, 2 and 5 on the left and 3 and 4 on the right.
const QByteArray active = R"([
    {"id": 3, "name": "Arrhythmogenic right ventricular cardiomyopathy, type 9"},
    {"id": 4, "name": "Arrhythmogenic right ventricular cardiomyopathy, type 10"}
])";

// The visible items below `from`, itself included, whose text starts with `prefix`, parents before
// children. A hidden item ends the walk for all it contains. An item without a text property reads
// as empty and matches no prefix but an empty one.
QList<QQuickItem*> itemsShowing(QQuickItem* from, const QString& prefix)
{
    QList<QQuickItem*> found;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible())
            return;
        if (item->property("text").toString().startsWith(prefix))
            found.append(item);
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(from);
    return found;
}

// Climbs from a name to the list row around it; null when there is none. The class is matched by
// its name, which also accepts types derived from it.
QQuickItem* rowHolding(QQuickItem* item)
{
    while (item && !item->inherits("QQuickItemDelegate"))
        item = item->parentItem();
    return item;
}

} // namespace

class DepartmentsManagementViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesReadableAndHeadingsClear_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("700") << 700;
        QTest::newRow("1200") << 1200;
    }
    void namesReadableAndHeadingsClear()
    {
        QFETCH(int, width);
        // Declared before the locator and the scene that use it, so it is destroyed after them.
        LoopbackClient<DepartmentsClient, DepartmentsClientImpl> backend;
        QVERIFY(backend.start());
        backend.server.on(
            "GET", QStringLiteral("/api/v1/departments/3/all/"), FixtureResponse::json(offered));
        backend.server.on(
            "GET", QStringLiteral("/api/v1/departments/3/"), FixtureResponse::json(active));
        ServiceLocator locator;
        locator.registerSingleton<HttpClient>(backend.http);
        registerDepartmentsClient(locator);
        registerDepartmentManagementBloc(locator);
        // Has to be set before the scene is made, as the screen in it gets its bloc through this
        // locator.
        QmlHolders::useLocator(&locator);
        // The locator is a local variable, so the global pointer to it is cleared on each way out,
        // failed checks included. The guard stands between locator and scene: the scene goes
        // first, then the pointer, then the locator.
        const auto unuse = qScopeGuard([] { QmlHolders::useLocator(nullptr); });

        SceneCapture capture(
            "import Zqv\nDepartmentsManagementScreen { departmentId: 3 }\n", QSize(width, 700));
        QVERIFY2(capture.ok(), qPrintable(capture.errors()));
        // Types 5 and 8 on the left, 9 and 10 on the right: four names, each in one pane. Reaching
        // four means both lists have arrived and the active ones have left the left pane.
        QTRY_COMPARE(itemsShowing(capture.root(), QStringLiteral("Arrhythmogenic")).size(), 4);
        // The rows came after the last frame: the next one lays the page out around them.
        drawOnce(capture.window());

        for (QQuickItem* name : itemsShowing(capture.root(), QStringLiteral("Arrhythmogenic"))) {
            const QString text = name->property("text").toString();
            // The names differ in their last characters alone, so a shortened one could not be
            // told from its neighbour.
            QVERIFY2(!name->property("truncated").toBool(), qPrintable(text));
            QQuickItem* row = rowHolding(name);
            // A name can be complete and still run out of its row, so its bounds are checked as
            // well.
            QVERIFY2(row && liesWithin(name, row), qPrintable(text));
        }

        auto* list = qobject_cast<QQuickItem*>(capture.find(QStringLiteral("departmentDiseases")));
        QVERIFY(list);
        // The list hands out its two heading items as properties, so they are found without
        // knowing their texts.
        const QList<QQuickItem*> headings { list->property("leftHeader").value<QQuickItem*>(),
            list->property("rightHeader").value<QQuickItem*>() };
        for (const char* name :
            { "dualListLeftArrow", "dualListRightArrow", "departmentsManagementClose" }) {
            auto* button = qobject_cast<QQuickItem*>(capture.find(QLatin1String(name)));
            QVERIFY2(button && button->isVisible(), name);
            for (QQuickItem* heading : headings)
                QVERIFY2(!overlap(button, heading),
                    qPrintable(
                        QStringLiteral("%1 over \"%2\"")
                            .arg(QLatin1String(name), heading->property("text").toString())));
        }
        // The width is part of the name, so the two runs do not write the same picture.
        capture.shot(QStringLiteral("departments_management_%1").arg(width));
    }
};

ZQV_TEST_MAIN(DepartmentsManagementViewTest)
#include "departments_management_view_test.moc"
