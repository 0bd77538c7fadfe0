#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "features/diseases/diseases_entries.h"
#include "features/drugs/drugs_entries.h"
#include "features/search/search_entries.h"
#include "support/scene_capture.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

using namespace zqv;
using namespace zqv::test;

namespace {

const QString diseases = QStringLiteral("/api/v1/mobile/diseases/");
const QString products = QStringLiteral("/api/v1/mobile/drugs/products/");
const QString drugs = QStringLiteral("/api/v1/mobile/drugs/");

QQuickItem* findItem(QQuickItem* from, const QString& name)
{
    if (from->objectName() == name && from->isVisible())
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

/// Types `text` key by key into the item with the focus.
void typeKeys(QQuickWindow& window, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(&window, *c);
}

void tap(QQuickWindow& window, QQuickItem* item)
{
    QVERIFY(item);
    QTest::mouseClick(&window, Qt::LeftButton, {},
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

/// The chip of a mode: the chips' delegates in the order of the modes.
QQuickItem* chip(QQuickItem* root, int index)
{
    auto* chips = findItem(root, QStringLiteral("searchModeChips"));
    if (!chips)
        return nullptr;
    QQuickItem* content = chips->property("contentItem").value<QQuickItem*>();
    QList<QQuickItem*> delegates;
    for (QQuickItem* child : content->childItems())
        if (child->isVisible() && child->property("modelData").isValid())
            delegates.append(child);
    std::sort(delegates.begin(), delegates.end(),
        [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    return index < delegates.size() ? delegates[index] : nullptr;
}

/// A value of the request's query (the terms typed here hold no "+" or space).
QString queryItem(const RecordedRequest& request, const QString& key)
{
    return QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue(key, QUrl::FullyDecoded);
}

/// The sample world and the holders the search page makes through the locator.
struct SearchPage {
    SignedInWorld session;
    ServiceLocator locator;

    SearchPage()
    {
        locator.registerSingleton<HttpClient>(session.http);
        registerDiseaseClient(locator);
        registerDiseaseListBloc(locator);
        registerDrugProductsClient(locator);
        registerDrugsClient(locator);
        registerDrugsListBloc(locator);
        registerBarcodeScanningBloc(locator);
        registerProductListBloc(locator);
        registerSearchBloc(locator);
        registerGlobalSearchInputBloc(locator);
        QmlHolders::useLocator(&locator);
    }
    ~SearchPage() { QmlHolders::useLocator(nullptr); }

    qsizetype requestsTo(const QString& path) const
    {
        return session.server.requestsTo(path).size();
    }
    /// How many requests asked for the first page: a list whose first page does not fill its
    /// view may ask for the next one by itself.
    qsizetype firstPagesOf(const QString& path) const
    {
        return std::ranges::count_if(session.server.requestsTo(path),
            [](const RecordedRequest& r) { return queryItem(r, QStringLiteral("page")) == u"1"; });
    }
};

const QByteArray page = "import Zqv\nSearchScreen {}\n";

} // namespace

class SearchScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A list's holder is made when its mode is first shown and then loads the current term;
    // switching back and forth later asks nothing.
    void listsAreMadeWhenTheirModeIsFirstShown()
    {
        SearchPage search;
        QVERIFY(search.session.ok());
        SceneCapture scene(page, QSize(400, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QQuickItem* root = scene.root();
        QQuickItem* field = findItem(root, "globalSearchField");
        QVERIFY(field);
        QVERIFY(!findItem(root, "searchModeMenu"));
        // No term: the drugs list shows the scan button and nothing is asked.
        QTRY_VERIFY(findItem(root, "scanPreviewButton"));
        QCOMPARE(search.session.server.requests().size(), 0);

        field->forceActiveFocus();
        QTRY_VERIFY(findItem(root, "searchModeMenu"));
        typeKeys(scene.window(), "a");
        QTest::keyClick(&scene.window(), Qt::Key_Return);
        QTRY_VERIFY(findItem(root, "drugsListTile"));
        QCOMPARE(search.firstPagesOf(drugs), 1); // its rows may ask for a next page at once
        QCOMPARE(search.requestsTo(products), 0);
        QCOMPARE(search.requestsTo(diseases), 0);

        tap(scene.window(), chip(root, 2));
        QTRY_VERIFY(findItem(root, "productResultRow"));
        QVERIFY(field->hasActiveFocus());
        QCOMPARE(search.requestsTo(products), 1);
        QCOMPARE(queryItem(search.session.server.requestsTo(products).first(), "search"),
            QStringLiteral("a"));
        QCOMPARE(search.requestsTo(diseases), 0);

        tap(scene.window(), chip(root, 1));
        QTRY_VERIFY(findItem(root, "diseaseResultRow"));
        QCOMPARE(search.requestsTo(diseases), 1);

        tap(scene.window(), chip(root, 2));
        QTRY_VERIFY(findItem(root, "productResultRow"));
        tap(scene.window(), chip(root, 1));
        QTRY_VERIFY(findItem(root, "diseaseResultRow"));
        QCOMPARE(search.requestsTo(products), 1);
        QCOMPARE(search.requestsTo(diseases), 1);
        QCOMPARE(search.firstPagesOf(drugs), 1); // its rows may have asked for a next page
        scene.shot(QStringLiteral("search_modes_400"));

        // Leaving the field hides the chips and submits what it holds: both lists follow.
        QTest::keyClick(&scene.window(), Qt::Key_B);
        field->setFocus(false);
        root->forceActiveFocus();
        QTRY_VERIFY(!findItem(root, "searchModeMenu"));
        QTRY_COMPARE(search.requestsTo(diseases), 2);
        QTRY_COMPARE(search.requestsTo(products), 2);
        QCOMPARE(queryItem(search.session.server.requestsTo(diseases).last(), "search"),
            QStringLiteral("ab"));
    }

    // A failed page empties its own list only.
    void aFailedListLeavesTheOthers()
    {
        SearchPage search;
        QVERIFY(search.session.ok());
        search.session.server.on(
            "GET", products, FixtureResponse::json(R"({"detail":"boom"})", 500));
        SceneCapture scene(page, QSize(1200, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QQuickItem* root = scene.root();
        QQuickItem* field = findItem(root, "globalSearchField");
        field->forceActiveFocus();
        typeKeys(scene.window(), "syndrome");
        QTest::keyClick(&scene.window(), Qt::Key_Return);
        tap(scene.window(), chip(root, 2));
        QTRY_VERIFY(findItem(root, "emptyScrollableLabel"));
        tap(scene.window(), chip(root, 1));
        QTRY_VERIFY(findItem(root, "diseaseResultRow"));
        scene.shot(QStringLiteral("search_diseases_1200"));
    }
};

ZQV_TEST_MAIN(SearchScreenTest)
#include "search_screen_test.moc"
