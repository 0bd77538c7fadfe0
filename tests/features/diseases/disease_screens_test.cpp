#include "core/blocs/bloc_provider.h"
#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "core/errors/error_services.h"
#include "core/models/app_settings.h"
#include "features/diseases/application/blocs/disease_details/disease_details_bloc.h"
#include "features/diseases/application/blocs/disease_list/disease_list_bloc.h"
#include "features/diseases/data/api/disease_client.h"
#include "features/diseases/diseases_entries.h"
#include "features/diseases/world_diseases.h"
#include "support/scene_capture.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QDesktopServices>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>

using namespace zqv;
using namespace zqv::test;

namespace {

const QString diseaseListing = QStringLiteral("/api/v1/mobile/diseases/");
const QString onePrefix = QStringLiteral("/api/v1/mobile/diseases/");

QQuickItem* findItem(QQuickItem* from, const QString& name)
{
    if (from->objectName() == name && from->isVisible())
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

QList<QQuickItem*> findItems(QQuickItem* from, const QString& name)
{
    QList<QQuickItem*> found;
    if (from->objectName() == name && from->isVisible())
        found.append(from);
    for (QQuickItem* child : from->childItems())
        found += findItems(child, name);
    return found;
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

/// A value of the request's query, a "+" read as a space.
QString queryItem(const RecordedRequest& request, const QString& key)
{
    return QUrlQuery(QString::fromUtf8(request.rawQuery).replace(u'+', QStringLiteral("%20")))
        .queryItemValue(key, QUrl::FullyDecoded);
}

/// The requests for one disease (not the diseaseListing).
QList<RecordedRequest> detailRequests(const FixtureServer& server)
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requests())
        if (r.path.startsWith(onePrefix) && r.path != diseaseListing)
            found.append(r);
    return found;
}

/// The sample world and the holders the disease screens make through the locator.
struct DiseaseScreens {
    SignedInWorld session;
    ServiceLocator locator;

    DiseaseScreens()
    {
        locator.registerSingleton<HttpClient>(session.http);
        registerDiseaseClient(locator);
        registerDiseaseDetailsBloc(locator);
        registerDiseaseListBloc(locator);
        registerSearchBloc(locator);
        QmlHolders::useLocator(&locator);
    }
    ~DiseaseScreens() { QmlHolders::useLocator(nullptr); }
};

DiseaseDetailsBloc* detailsOf(QQuickItem* root)
{
    return qobject_cast<DiseaseDetailsBloc*>(
        BlocProvider::find(findItem(root, "diseaseList"), QStringLiteral("DiseaseDetailsBloc")));
}

QString shownName(QQuickItem* root)
{
    QQuickItem* name = findItem(root, "diseaseName");
    return name ? name->property("text").toString() : QString();
}

const QByteArray catalogue = "import Zqv\nDiseaseListScreen {}\n";
const QByteArray detailsDocument = R"(
import QtQuick
import Zqv
BlocProvider {
    DiseaseDetailsView { anchors.fill: parent }
}
)";

/// Stands in for the system browser.
class OpenedLinks : public QObject {
    Q_OBJECT
public:
    OpenedLinks() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~OpenedLinks() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

class DiseaseScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The list decides by its own width, inside the side margins: a 480 window leaves it
    // 420, so it is alone; 700 and 1200 show the side pane. Either way the first row of the
    // first load is chosen.
    void layoutByTheListsWidthAndFirstRowChosen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("400") << 400 << false;
        QTest::newRow("480") << 480 << false;
        QTest::newRow("700") << 700 << true;
        QTest::newRow("1200") << 1200 << true;
    }
    void layoutByTheListsWidthAndFirstRowChosen()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        DiseaseScreens screens;
        QVERIFY(screens.session.ok());
        SceneCapture scene(catalogue, QSize(width, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QQuickItem* root = scene.root();

        QTRY_VERIFY(findItem(root, "diseaseRow"));
        QCOMPARE(findItem(root, "diseaseList")->property("sideBySide").toBool(), sideBySide);
        const auto requests = screens.session.server.requestsTo(diseaseListing);
        QCOMPARE(std::ranges::count_if(requests,
                     [](const RecordedRequest& r) { return queryItem(r, "page") == u"1"; }),
            1); // its rows may have asked for a next page
        QCOMPARE(requests[0].rawQuery, QByteArray("search=&page_size=25&page=1"));

        const DiseaseListModel first = worldDiseaseRows(screens.session.world()).first();
        DiseaseDetailsBloc* details = detailsOf(root);
        QVERIFY(details);
        QTRY_COMPARE(details->stateCase(), QStringLiteral("loaded"));
        QCOMPARE(std::get<DiseaseDetailsLoaded>(details->state()).disease.id, first.id);
        QCOMPARE(detailRequests(screens.session.server).size(), 1);
        QCOMPARE(findItem(root, "diseaseSidePane") != nullptr, sideBySide);
        if (sideBySide)
            QTRY_COMPARE(shownName(root), first.name);
        scene.shot(QStringLiteral("disease_catalogue_%1").arg(width));
    }

    // Tab reaches the bar's menu button and, beside the list, the MedGen link; each then
    // shows its focus ring.
    void keyboardFocusShowsTheRing_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("400") << 400;
        QTest::newRow("1200") << 1200;
    }
    void keyboardFocusShowsTheRing()
    {
        QFETCH(int, width);
        DiseaseScreens screens;
        QVERIFY(screens.session.ok());
        SceneCapture scene(catalogue, QSize(width, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QQuickItem* root = scene.root();
        QTRY_VERIFY(findItem(root, "diseaseRow"));
        QStringList controls { QStringLiteral("leadingButton") };
        if (width >= 850) {
            QTRY_VERIFY(findItem(root, "medgenLink"));
            controls << QStringLiteral("medgenLink");
        }
        root->forceActiveFocus(Qt::TabFocusReason);
        for (const QString& name : controls) {
            QQuickItem* control = findItem(root, name);
            for (int i = 0; i < 80 && !control->hasActiveFocus(); ++i)
                QTest::keyClick(&scene.window(), Qt::Key_Tab);
            QVERIFY2(control->hasActiveFocus(), qPrintable(name));
            QVERIFY2(findItem(control, QStringLiteral("focusRing")), qPrintable(name));
            scene.shot(QStringLiteral("disease_catalogue_%1_focused_%2").arg(name).arg(width));
        }
    }

    // Side by side, a tap shows the row's disease in the pane; a later search keeps it.
    void tapInTheSidePaneAndSearchWithoutMatch()
    {
        DiseaseScreens screens;
        QVERIFY(screens.session.ok());
        SceneCapture scene(catalogue, QSize(1200, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QQuickItem* root = scene.root();
        QTRY_VERIFY(findItems(root, "diseaseRow").size() > 3);
        const DiseaseListModel third = worldDiseaseRows(screens.session.world()).at(2);
        QTRY_COMPARE(detailsOf(root)->stateCase(), QStringLiteral("loaded"));

        tap(scene.window(), findItems(root, "diseaseRow").at(2));
        QTRY_COMPARE(shownName(root), third.name);
        QCOMPARE(findItem(root, "diseaseList")->property("sideBySide").toBool(), true);

        QQuickItem* search = findItem(root, "diseaseSearch");
        QVERIFY(search);
        search->forceActiveFocus();
        typeKeys(scene.window(), "zzzz no such disease");
        QTest::keyClick(&scene.window(), Qt::Key_Return);
        QTRY_VERIFY(findItem(root, "emptyScrollableLabel"));
        QCOMPARE(findItem(root, "emptyScrollableLabel")->property("text").toString(),
            QStringLiteral("No items found"));
        // The term is asked for once (the first, full list may have asked for a second page).
        QTRY_COMPARE(queryItem(screens.session.server.requestsTo(diseaseListing).last(), "search"),
            QStringLiteral("zzzz no such disease"));
        QCOMPARE(std::ranges::count_if(screens.session.server.requestsTo(diseaseListing),
                     [](const RecordedRequest& r) { return !queryItem(r, "search").isEmpty(); }),
            1);
        // The empty list chose nothing new: the pane still shows the tapped disease.
        QTest::qWait(50);
        QCOMPARE(std::get<DiseaseDetailsLoaded>(detailsOf(root)->state()).disease.id, third.id);
        scene.shot(QStringLiteral("disease_catalogue_no_match"));
    }

    // A catalogue whose first load is empty chooses nothing and asks for no disease.
    void emptyFirstLoadChoosesNothing()
    {
        DiseaseScreens screens;
        QVERIFY(screens.session.ok());
        screens.session.server.on("GET", diseaseListing,
            FixtureResponse::json(
                R"({"count": 0, "next": null, "previous": null, "results": []})"));
        SceneCapture scene(catalogue, QSize(1200, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QTRY_COMPARE(screens.session.server.requestsTo(diseaseListing).size(), 1);
        QTest::qWait(100);
        QCOMPARE(detailsOf(scene.root())->stateCase(), QStringLiteral("initial"));
        QVERIFY(detailRequests(screens.session.server).isEmpty());
    }

    // A count above 0 with no rows (a page past the rows the back end has) chooses nothing.
    void countWithoutRowsChoosesNothing()
    {
        DiseaseScreens screens;
        QVERIFY(screens.session.ok());
        screens.session.server.on("GET", diseaseListing,
            FixtureResponse::json(
                R"({"count": 3, "next": null, "previous": null, "results": []})"));
        SceneCapture scene(catalogue, QSize(1200, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QTRY_COMPARE(screens.session.server.requestsTo(diseaseListing).size(), 1);
        QTest::qWait(100);
        QCOMPARE(detailsOf(scene.root())->stateCase(), QStringLiteral("initial"));
        QVERIFY(detailRequests(screens.session.server).isEmpty());
    }

    // The "Disease" page: the name, a description of blanks only replaced, the MedGen link
    // by the disease's own id when it has no MedGen id, the disclaimer collapsed at first;
    // the gene tab is kept alive beside it.
    void detailsPage()
    {
        DiseaseScreens screens;
        QVERIFY(screens.session.ok());
        // Every disease of the world has a MedGen id and a description: this one, without a
        // MedGen id and with blanks for a description, is answered here.
        const qint64 id = 126;
        const Disease disease { id, std::nullopt, QStringLiteral("Alport syndrome"),
            QStringLiteral(" \n\t ") };
        screens.session.server.on("GET", QStringLiteral("/api/v1/mobile/diseases/126/"),
            FixtureResponse::json(toJsonText(disease)));
        auto details = own(new DiseaseDetailsBloc(screens.locator.get<DiseaseClient>()));
        SceneCapture scene(detailsDocument, QSize(400, 800),
            { { "bloc", QVariant::fromValue<BlocBase*>(details.get()) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QQuickItem* root = scene.root();
        details->add(DiseaseDetailsDiseaseRequested { id });

        QTRY_COMPARE(shownName(root), disease.name);
        QCOMPARE(findItem(root, "diseaseDescription")->property("plainText").toString(),
            QStringLiteral("No Description Available"));
        QVERIFY(!findItem(root, "sectionBody"));
        tap(scene.window(), findItem(root, "disclaimer"));
        QTRY_VERIFY(findItem(root, "sectionBody"));
        QVERIFY(
            findItem(root, "sectionBody")
                ->property("plainText")
                .toString()
                .startsWith("This information is provided as a supplementary health information."));

        OpenedLinks links;
        tap(scene.window(), findItem(root, "medgenLink"));
        QTRY_COMPARE(links.urls.size(), 1);
        QCOMPARE(links.urls.first().toString(),
            appSettings().sites.medgen + QStringLiteral("/medgen/?term=126"));
        scene.shot(QStringLiteral("disease_details_400"));

        // The right half of the bar is the "Gene" tab; the "Disease" page stays built.
        QPointer<QQuickItem> name = findItem(root, "diseaseName");
        QQuickItem* bar = findItem(root, "diseaseTabBar");
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {},
            bar->mapToScene(QPointF(bar->width() * 0.75, bar->height() / 2)).toPoint());
        QTRY_VERIFY(findItem(root, "diseaseGenePage"));
        QCOMPARE(findItem(root, "diseaseTabs")->property("currentIndex").toInt(), 1);
        QVERIFY(name && !name->isVisible());
        scene.shot(QStringLiteral("disease_details_gene_400"));
    }

    // A failed request keeps the progress indicator and opens no dialog.
    void failedDetailsKeepTheIndicator()
    {
        DiseaseScreens screens;
        QVERIFY(screens.session.ok());
        auto details = own(new DiseaseDetailsBloc(screens.locator.get<DiseaseClient>()));
        SceneCapture scene(detailsDocument, QSize(1200, 800),
            { { "bloc", QVariant::fromValue<BlocBase*>(details.get()) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        details->add(DiseaseDetailsDiseaseRequested { unknownDiseaseId() });
        QTRY_COMPARE(detailRequests(screens.session.server).size(), 1);
        QTest::qWait(100);
        QCOMPARE(details->stateCase(), QStringLiteral("loading"));
        QVERIFY(!findItem(scene.root(), "diseaseName"));
        scene.shot(QStringLiteral("disease_details_failed_1200"));
    }
};

ZQV_TEST_MAIN(DiseaseScreensTest)
#include "disease_screens_test.moc"
