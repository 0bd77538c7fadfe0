/*
 * Renders the drug catalogue, the details page and single drug widgets from inline QML, drives
 * them with synthetic keys and clicks, and checks the visible items, their text and the requests
 * that reach the harness server. One AccountsHarness is shared between the cases, so a case that
 * counts requests clears the server's log before it acts. Items are looked up by objectName, which
 * makes those names part of the contract with the QML. Opened links are caught by a recorder
 * installed as Qt's URL handler, a process-wide setting that has to be undone before the recorder
 * goes out of scope.
 */
#include "../catalogue_fixtures.h"
#include "core/blocs/bloc_base.h"
#include "core/models/app_settings.h"
#include "core/network/http_client.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/drugs/drugs_entries.h"
#include "features/drugs/utils/drug_utils.h"
#include "support/accounts_harness.h"
#include "support/scene_capture.h"
#include "support/test_main.h"

#include <QDesktopServices>
#include <QQuickItem>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

const QByteArray catalogue = R"(
import QtQuick
import Zqv
BlocProvider {
    DrugsScreen { anchors.fill: parent }
}
)";

const QByteArray detailsPage = R"(
import QtQuick
import Zqv
BlocProvider {
    DrugDetailsScreen { anchors.fill: parent; drugId: 12 }
}
)";

// Both widgets read parent.drug because a plain "drug: drug" would bind the property to itself.
// Setting drug on the root therefore updates the card and the tile together. The card is declared
// first, so findItem meets its items before the tile's if a name occurs in both.
const QByteArray card = R"(
import QtQuick
import Zqv
Item {
    property var drug
    DrugDetailsCard { objectName: "card"; width: parent.width; drug: parent.drug }
    DrugsListTile { objectName: "tile"; y: 600; width: parent.width; drug: parent.drug }
}
)";

// Depth-first search that starts with the given item itself; the first match in child order wins.
// isVisible() is false as soon as an ancestor is hidden, so a null result means either absent or
// not shown.
QQuickItem* findItem(QQuickItem* from, const QString& name)
{
    if (from->objectName() == name && from->isVisible())
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Collects matches parent first, in child order, which need not be the order on screen. A hidden
// item ends its branch, since its children cannot be visible either.
QList<QQuickItem*> findItems(QQuickItem* from, const QString& name)
{
    QList<QQuickItem*> found;
    if (!from->isVisible())
        return found;
    if (from->objectName() == name)
        found.append(from);
    for (QQuickItem* child : from->childItems())
        found.append(findItems(child, name));
    return found;
}

// Clicks the centre of the item. mouseClick wants window coordinates, so the local centre is
// mapped to the scene first: an unscaled item of 100 by 40 at (20, 300) is clicked at (70, 320).
void tap(QQuickWindow& window, QQuickItem* item)
{
    QVERIFY(item);
    QTest::mouseClick(&window, Qt::LeftButton, {},
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

/// The titles of the collapsible sections a card shows, top to bottom.
QStringList sectionTitles(QQuickItem* root)
{
    QList<QQuickItem*> sections = findItems(root, QStringLiteral("drugSection"));
    // Sections may sit under different parents, so they are compared by scene position; y() is
    // relative to the parent and could order them wrongly.
    std::sort(sections.begin(), sections.end(),
        [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
    QStringList titles;
    for (QQuickItem* s : sections)
        titles.append(s->property("title").toString());
    return titles;
}

/// A drug as QML reads it, from its fields.
QVariantMap drugView(const Drug& drug)
{
    return toVariant(drug).toMap();
}

/// Holds every link handed to the browser.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // setUrlHandler finds this slot by the string "open", so renaming it still compiles but breaks
    // the link tests at run time.
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

class DrugCatalogueScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsHarness> harness;

    void typeTerm(SceneCapture& scene, const QString& term)
    {
        QQuickItem* field = findItem(scene.root(), QStringLiteral("drugsSearchField"));
        tap(scene.window(), field);
        // Key events go to the item with active focus, so typing any earlier could lose
        // characters.
        QTRY_VERIFY(field->hasActiveFocus());
        // Key_unknown with the character as its text spares a mapping from characters to key
        // codes; "statin" becomes six such events before the Return.
        for (const QChar c : term)
            QTest::sendKeyEvent(
                QTest::Click, &scene.window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(&scene.window(), Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        harness = std::make_unique<AccountsHarness>();
        QVERIFY(harness->ok());
        auto drugs = std::make_shared<DrugsClientImpl>(harness->http.get());
        harness->locator->registerSingleton<DrugsClient>(drugs);
        registerDrugsListBloc(*harness->locator);
        registerDrugsListSearchBloc(*harness->locator);
        registerDrugDetailsBloc(*harness->locator);
    }
    void cleanupTestCase() { harness.reset(); }

    // The pane stands beside the list once the width inside the side padding (30 each side
    // from a window of 470) is 470: a window of 500 leaves 440, one of 530 exactly 470.
    void splitViewByTheListsOwnWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("title");
        // At 400 the window is below 470, so no side padding comes off, yet 400 is still too
        // narrow for the pane. The title follows a limit of its own: it is missing at 400 but
        // present at 500, where the pane is not.
        QTest::newRow("phone") << 400 << false << false;
        QTest::newRow("500") << 500 << false << true;
        QTest::newRow("530") << 530 << true << true;
        QTest::newRow("desktop") << 1200 << true << true;
    }
    void splitViewByTheListsOwnWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, split);
        QFETCH(bool, title);
        SceneCapture scene(catalogue, QSize(width, 800),
            { { "bloc", QVariant::fromValue<BlocBase*>(harness->authBloc.get()) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QQuickItem* root = scene.root();
        QVERIFY(findItem(root, QStringLiteral("scannerPreview")));
        QCOMPARE(!!findItem(root, QStringLiteral("drugsTitle")), title);
        QVERIFY(!findItem(root, QStringLiteral("watchlistsButton"))); // signed out

        // Drops whatever opening the screen may have requested, so that the count below covers the
        // search alone.
        harness->server.clearRequests();
        typeTerm(scene, QStringLiteral("statin"));
        QTRY_VERIFY(findItem(root, QStringLiteral("drugsListTile")));
        // Asked for once (its rows may have asked for a next page).
        QCOMPARE(
            firstPageRequests(harness->server.requestsTo(QStringLiteral("/api/v1/mobile/drugs/"))),
            1);
        QQuickItem* splitView = findItem(root, QStringLiteral("drugsSplitView"));
        QVERIFY(splitView);
        QCOMPARE(splitView->property("sideBySide").toBool(), split);
        QCOMPARE(!!findItem(root, QStringLiteral("drugDetailPane")), split);

        QQuickItem* tile = findItem(root, QStringLiteral("drugsListTile"));
        QCOMPARE(tile->property("detailPaneShown").toBool(), split);
        const QString name
            = findItem(tile, QStringLiteral("drugName"))->property("text").toString();
        if (split) {
            tap(scene.window(), tile);
            QTRY_VERIFY(findItem(root, QStringLiteral("drugHeaderName")));
            // The header keeps a space after the name even when no brands follow. Including it in
            // the comparison rejects a header whose first word merely begins with the same
            // letters.
            QVERIFY(findItem(root, QStringLiteral("drugHeaderName"))
                        ->property("text")
                        .toString()
                        .startsWith(name + u' '));
        }
        scene.shot(QStringLiteral("drugs_catalogue_%1").arg(width));
    }

    // A product code typed into the box searches nothing and leaves the preview.
    void codeInTheBoxSearchesNothing()
    {
        SceneCapture scene(catalogue, QSize(400, 800),
            { { "bloc", QVariant::fromValue<BlocBase*>(harness->authBloc.get()) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        harness->server.clearRequests();
        typeTerm(scene, QStringLiteral("036000291452"));
        // Nothing signals a request that is never sent, so a late one gets 100 ms to show up
        // before the count is read.
        QTest::qWait(100);
        QVERIFY(findItem(scene.root(), QStringLiteral("scannerPreview")));
        QCOMPARE(harness->server.requests().size(), 0);
    }

    // Without any of the optional texts and lists, the card holds the header, the three
    // fixed sections and their links; every text and list present adds its section in order.
    void cardSectionsFollowTheDrug()
    {
        // The mixed case checks that the header capitalises each word and lowers the rest:
        // "aspirin EXTRA strength" becomes "Aspirin Extra Strength ". The trailing space remains
        // because there are no brands to put in brackets after it.
        Drug bare { .id = 7, .name = QStringLiteral("aspirin EXTRA strength") };
        SceneCapture scene(card, QSize(400, 900), { { "drug", drugView(bare) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QQuickItem* root = scene.root();
        QCOMPARE(findItem(root, QStringLiteral("drugHeaderName"))->property("text").toString(),
            QStringLiteral("Aspirin Extra Strength "));
        QCOMPARE(findItem(root, QStringLiteral("drugClass"))->property("text").toString(),
            QStringLiteral("No data"));
        QVERIFY(!findItem(root, QStringLiteral("description")));
        QVERIFY(findItem(root, QStringLiteral("dailyMedLink")));
        QVERIFY(findItem(root, QStringLiteral("interactionLink")));
        QCOMPARE(sectionTitles(root), QStringList());
        // This pointer is used again after the drug is replaced, so the card has to update the
        // item in place rather than rebuild it.
        QQuickItem* brands = findItem(root, QStringLiteral("brandNames"));
        QCOMPARE(brands->property("text").toString(), QStringLiteral("No brands found"));
        QVERIFY(brands->property("font").value<QFont>().italic());
        scene.shot(QStringLiteral("drug_card_bare"));

        Drug full = bare;
        full.drugClass = QStringLiteral("salicylate");
        full.description = QStringLiteral("<b>Pain</b> relief.");
        full.contraindications = QStringLiteral("Bleeding.");
        full.brandNames = { QStringLiteral("Bayer"), QStringLiteral("Ecotrin") };
        full.warning = { QStringLiteral("Reye's syndrome.") };
        full.pharmacology = { QStringLiteral("COX inhibitor.") };
        full.generalDosageValue = { QStringLiteral("325 mg") };
        scene.root()->setProperty("drug", drugView(full));
        // Seven fields were filled but only four become sections; the others have items of their
        // own. The parentheses keep the macro from splitting the list at its commas.
        QTRY_COMPARE(sectionTitles(root),
            (QStringList { QStringLiteral("Contradictions"), QStringLiteral("Pharmacology"),
                QStringLiteral("Warning"), QStringLiteral("General Dosage Value") }));
        QCOMPARE(findItem(root, QStringLiteral("drugHeaderName"))->property("text").toString(),
            QStringLiteral("Aspirin Extra Strength (Bayer, Ecotrin)"));
        QCOMPARE(findItem(root, QStringLiteral("description"))->property("text").toString(),
            QStringLiteral("<b>Pain</b> relief.")); // plain text, as the back end wrote it
        QCOMPARE(brands->property("text").toString(), QStringLiteral("Bayer, Ecotrin"));
        QVERIFY(!brands->property("font").value<QFont>().italic());
    }

    void dailyMedLinkOpensTheLabelSearch()
    {
        LinkRecorder links;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &links, "open");
        // The space and the ampersand need escaping: a bare & would end the query value and start
        // another parameter. "a b&c" has to arrive as a%20b%26c.
        Drug drug { .id = 7, .name = QStringLiteral("a b&c") };
        SceneCapture scene(card, QSize(400, 900), { { "drug", drugView(drug) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {},
            findItem(scene.root(), QStringLiteral("dailyMedLink"))
                ->mapToScene({ 10, 5 })
                .toPoint());
        QTRY_COMPARE(links.opened.size(), 1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // FullyEncoded keeps the escapes in the string; the default form would turn %20 back into
        // a space and no longer match.
        QCOMPARE(links.opened.first().toString(QUrl::FullyEncoded),
            appSettings().sites.dailymed
                + QStringLiteral("/dailymed/search.cfm?labeltype=all&query=a%20b%26c"));
    }

    void onlyWebLinksOpen_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://dailymed.nlm.nih.gov/x" << true;
        QTest::newRow("http") << "http://example.org/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("mail") << "mailto:a@b.c" << false;
        // The scheme is https, but without "//" the rest is a relative path and the URL has no
        // host. A check of the scheme alone would let it through.
        QTest::newRow("no host") << "https:relative" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebLinksOpen()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        LinkRecorder links;
        // The refused schemes get handlers too, so a link let through by mistake is recorded here
        // instead of reaching the system.
        for (const char* scheme : { "https", "http", "file", "javascript", "mailto" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &links, "open");
        QCOMPARE(DrugUtils().openLink(QUrl(link)), opens);
        for (const char* scheme : { "https", "http", "file", "javascript", "mailto" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QCOMPARE(links.opened.size(), opens ? 1 : 0);
    }

    // The guideline link comes from the back end: only a web address with a host opens.
    void theGuidelineLinkOpensOnlyAWebAddress_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a page") << "https://cpicpgx.org/guidelines/x/" << true;
        QTest::newRow("the scheme alone") << "https://" << false;
        QTest::newRow("no host before the path") << "https:///guidelines/x/" << false;
        QTest::newRow("plain http without a host") << "http://" << false;
    }
    void theGuidelineLinkOpensOnlyAWebAddress()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        const QByteArray genes = R"(
import QtQuick
import Zqv
DrugGenesView {
    property string link
    blocState: ({ drug: { drugInfo: { name: "warfarin", cpicGuidelineLink: link },
                          drugPhenotypes: [] } })
}
)";
        LinkRecorder links;
        for (const char* scheme : { "https", "http" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &links, "open");
        SceneCapture scene(genes, QSize(400, 1400), { { "link", link } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        // The link item is expected for the bad addresses too: the refusal happens on the click,
        // not by hiding the item.
        QQuickItem* guideline = findItem(scene.root(), QStringLiteral("cpicGuidelineLink"));
        QVERIFY(guideline);
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {},
            guideline->mapToScene({ 10, guideline->height() / 2 }).toPoint());
        // The handlers are removed before the comparison because a failed QCOMPARE returns at once
        // and would leave them registered for a recorder that no longer exists.
        for (const char* scheme : { "https", "http" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QCOMPARE(links.opened.size(), opens ? 1 : 0);
    }

    // Only a patient account with a patient record has a patient id (and watchlists).
    void signedInPatientId_data()
    {
        QTest::addColumn<QVariantMap>("authState");
        QTest::addColumn<QVariant>("patientId");
        const auto signedIn = [](const QString& type, const QVariantList& patients) {
            return QVariantMap { { "case", "authenticated" },
                { "account", QVariantMap { { "userType", type }, { "patients", patients } } } };
        };
        // With several records the first one counts, so 101 is returned and 102 ignored. An
        // invalid QVariant stands for no id, which the doctor gets although 101 is listed.
        QTest::newRow("patient") << signedIn("Patient", { 101, 102 }) << QVariant(qint64(101));
        QTest::newRow("patient without record") << signedIn("Patient", {}) << QVariant();
        QTest::newRow("doctor") << signedIn("Doctor", { 101 }) << QVariant();
        QTest::newRow("signed out") << QVariantMap { { "case", "unauthenticated" } } << QVariant();
    }
    void signedInPatientId()
    {
        QFETCH(QVariantMap, authState);
        QFETCH(QVariant, patientId);
        QCOMPARE(DrugUtils().signedInPatientId(authState), patientId);
    }

    // The drug is asked for as the page opens, whatever tab shows; its card shows once its
    // tab is tapped, and switching tabs asks for nothing again.
    void detailsPageLoadsTheDrugAtOnceAndKeepsItsTabs()
    {
        // Cleared before the scene is built, because the page sends its request as it opens.
        harness->server.clearRequests();
        SceneCapture scene(detailsPage, QSize(400, 800),
            { { "bloc", QVariant::fromValue<BlocBase*>(harness->authBloc.get()) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QQuickItem* root = scene.root();
        QTRY_COMPARE(
            harness->server.requestsTo(QStringLiteral("/api/v1/mobile/drugs/12/")).size(), 1);
        QVERIFY(findItem(root, QStringLiteral("productTab")));
        QVERIFY(!findItem(root, QStringLiteral("drugCard")));

        // The centre of the bar is expected to fall on the drug tab, so adding or reordering tabs
        // can send this click to another one.
        QQuickItem* bar = findItem(root, QStringLiteral("drugTabBar"));
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {},
            bar->mapToScene({ bar->width() / 2, bar->height() / 2 }).toPoint());
        QTRY_VERIFY(findItem(root, QStringLiteral("drugCard")));
        QVERIFY(!findItem(root, QStringLiteral("productTab")));
        scene.shot(QStringLiteral("drug_details_drug_tab_400"));
        // The total since the page opened is still 1; a second load on the tab change would make
        // it 2.
        QCOMPARE(harness->server.requestsTo(QStringLiteral("/api/v1/mobile/drugs/12/")).size(), 1);
    }
};

ZQV_TEST_MAIN(DrugCatalogueScreensTest)
#include "drug_catalogue_screens_test.moc"
