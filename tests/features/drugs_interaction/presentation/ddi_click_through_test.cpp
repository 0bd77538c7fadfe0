// A drug's interactions in the real application: a patient opens a drug (Sertraline, which
// the world gives a major, a moderate and a minor interaction), its interactions, checks it
// against typed drug names page by page, reads every severity and switches to a watchlist, at
// a phone and at a desktop width.
#include "router/stack_router.h"
#include "shared/screens/barcode_scan_session.h"
#include "support/app_session.h"
#include "support/barcode_images.h"
#include "support/screen_driver.h"
#include "support/shell_items.h"

#include <QQuickItem>
#include <QSet>
#include <QTest>
#include <QUrlQuery>

using namespace zqv;
using namespace zqv::test;

namespace {

/// The shown items called `name` below `item`, in tree order.
void collectShown(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collectShown(child, name, found);
}

/// The text of the first Text item below `item`.
QString textIn(QQuickItem* item)
{
    if (item->inherits("QQuickText"))
        return item->property("text").toString();
    for (QQuickItem* child : item->childItems())
        if (const QString text = textIn(child); !text.isEmpty())
            return text;
    return {};
}

/// The value of `key` in the request's query; empty when it has none.
QString askedValue(const RecordedRequest& request, const QString& key)
{
    return QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue(key, QUrl::FullyDecoded);
}

const QString ddiDrugsPath = QStringLiteral("/api/v1/mobile/drugs/");

} // namespace

class DdiClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    QList<QQuickItem*> shownAll(const QString& name) const
    {
        QList<QQuickItem*> found;
        collectShown(app.window()->contentItem(), name, found);
        return found;
    }

    /// The labels of the severity badges in view.
    QStringList badgesInView() const
    {
        QStringList labels;
        for (QQuickItem* badge : shownAll(QStringLiteral("severityBadge")))
            labels.append(textIn(badge));
        return labels;
    }

    /// A catalogue in which every drug of the world matches any name, ten a page whatever
    /// page size is asked: the world's catalogue has no name that matches more than a few of
    /// its drugs in one page, and a back end whose page of size 0 is its usual page gives the
    /// custom list further pages to load. The world answers each page.
    void serveEveryDrugTenAPage()
    {
        app.server().on("GET", ddiDrugsPath, [this](const RecordedRequest& request) {
            RecordedRequest asked = request;
            asked.rawQuery = QStringLiteral("page=%1&page_size=10")
                                 .arg(askedValue(request, QStringLiteral("page")))
                                 .toUtf8();
            return app.worldAnswer(asked);
        });
    }

    /// From the signed-in start: the catalogue through the drawer, the drug, its card (on
    /// the drug's page at a phone width, beside the catalogue at a desktop width) and the
    /// card's interaction link.
    void openInteractions(int width)
    {
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.drugs")));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugsScreenRoute")));
        QVERIFY(app.typeInto(QStringLiteral("drugsSearchField"), QStringLiteral("sert")));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForText(QStringLiteral("Sertraline")));
        QVERIFY(app.clickText(QStringLiteral("Sertraline")));
        if (width < 470) {
            QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
            QVERIFY(app.clickText(QStringLiteral("Drug")));
        }
        QVERIFY(app.waitForShown(QStringLiteral("interactionLink")));
        QVERIFY(app.click(linkText(app.shown(QStringLiteral("interactionLink")))));
        QVERIFY(app.waitForRoute(QStringLiteral("DdiRoute")));
    }

    /// What of a link takes the tap: its text, which may end well before the link's line.
    QQuickItem* linkText(QQuickItem* link) const
    {
        for (QQuickItem* ink : app.shownOfType("ZqvInk"))
            if (ink->parentItem() == link)
                return ink;
        return nullptr;
    }

    int rowsOf(QQuickItem* list) const { return list->property("count").toInt(); }

    /// Waits until the screen has asked for the findings of the checked drug against the
    /// watchlist, searched with `term`, and the shown list holds what the world answers, in
    /// its order.
    bool listShowsWatchlist(qint64 watchlistId, const QString& term)
    {
        const RoutePage* screen = app.innerRouter()->pages().last();
        const qint64 drugId = screen->properties().value(QStringLiteral("drugId")).toLongLong();
        const QString path = ddiDrugsPath
            + QStringLiteral("%1/interaction/watchlist/%2/").arg(drugId).arg(watchlistId);
        std::optional<RecordedRequest> asked;
        const bool sent = QTest::qWaitFor(
            [&] {
                for (const RecordedRequest& request : app.server().requestsTo(path))
                    if (askedValue(request, QStringLiteral("search")) == term)
                        asked = request;
                return asked.has_value();
            },
            AppSession::patience);
        if (!sent) {
            qWarning() << "no request for watchlist" << watchlistId << "with" << term;
            return false;
        }
        const boost::json::array expected
            = boost::json::parse(app.worldAnswer(*asked).body.toStdString()).as_array();
        const bool shown = QTest::qWaitFor(
            [&] {
                if (expected.empty())
                    return !!app.shownWithText(QStringLiteral("Interaction were not found"));
                QQuickItem* list = app.shown(QStringLiteral("interactionList"));
                QQuickItem* second = app.shown(QStringLiteral("secondDrugName"));
                const QString firstName
                    = QString::fromUtf8(expected.front().at("drug_name_2").as_string().c_str());
                return list && second && rowsOf(list) == qsizetype(expected.size())
                    && second->property("text").toString().compare(firstName, Qt::CaseInsensitive)
                    == 0;
            },
            AppSession::patience);
        if (!shown)
            qWarning() << "the list does not show the" << expected.size() << "findings of watchlist"
                       << watchlistId;
        return shown;
    }

    /// The patient's watchlists in the world: id and name.
    QList<std::pair<qint64, QString>> watchlistsOf(qint64 patientId)
    {
        QList<std::pair<qint64, QString>> lists;
        for (const boost::json::value& list :
            app.world().find("patients", patientId)->at("watchlists").as_array())
            lists.append(
                { sample::idOf(list.as_object()), sample::textOf(list.as_object(), "name") });
        return lists;
    }

    /// Waits until the shown header checks against `term`.
    bool headerShows(const QString& term)
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem* shown = app.shown(QStringLiteral("headerTerm"));
                return shown && shown->property("text").toString() == term;
            },
            AppSession::patience);
    }

    void checkADrug(int width, const QString& shot)
    {
        app.resize(width, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        openInteractions(width);

        // The patient's first watchlist is checked at once.
        const auto lists = watchlistsOf(101);
        QVERIFY(lists.size() >= 2);
        QVERIFY(app.waitForTop(QStringLiteral("DrugDrugWatchlistInteractionRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("severityBadge")));
        QVERIFY(app.waitForText(QStringLiteral("Sertraline")));
        QVERIFY(headerShows(lists.first().second));
        QVERIFY(listShowsWatchlist(lists.first().first, QString()));
        app.shot(shot + QStringLiteral("_watchlist"));

        // Custom: "???" until a name is typed; a name of 2 letters checks nothing.
        QVERIFY(app.clickText(QStringLiteral("Custom")));
        QVERIFY(app.waitForTop(QStringLiteral("DrugDrugInteractionRoute")));
        QVERIFY(app.waitForText(QStringLiteral("Type to search drug")));
        QVERIFY(headerShows(QStringLiteral("???")));
        QVERIFY(app.typeInto(QStringLiteral("drugNameField"), QStringLiteral("st")));
        app.key(Qt::Key_Return);
        QVERIFY(headerShows(QStringLiteral("st")));
        QVERIFY(app.shownWithText(QStringLiteral("Type to search drug")));

        // A name of 3 letters or more: one finding per matching drug, 10 at a time, the
        // next ones as the list is shown to its end.
        serveEveryDrugTenAPage();
        const QString term = QStringLiteral("statin");
        const int matches = int(app.world().list("drugs").size());
        QVERIFY(matches > 10);
        app.server().clearRequests();
        QVERIFY(app.typeInto(QStringLiteral("drugNameField"), term));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForShown(QStringLiteral("severityBadge")));
        QVERIFY(headerShows(term));
        app.shot(shot + QStringLiteral("_custom"));
        QQuickItem* list = app.shown(QStringLiteral("interactionList"));
        QVERIFY(list);

        QSet<QString> seen;
        while (true) {
            for (int row = 0; row < rowsOf(list); ++row) {
                QMetaObject::invokeMethod(
                    list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
                QVERIFY(app.settle());
                for (const QString& label : badgesInView())
                    seen.insert(label);
            }
            if (rowsOf(list) == matches)
                break;
            const int before = rowsOf(list);
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            QVERIFY(QTest::qWaitFor([&] { return rowsOf(list) > before; }, AppSession::patience));
        }
        QCOMPARE(seen, (QSet<QString> { "Not Found", "Minor", "Moderate", "Major" }));
        // The catalogue was asked for the typed name: the first page whole (size 0), the next
        // in tens.
        QStringList asked;
        for (const RecordedRequest& request : app.server().requestsTo(ddiDrugsPath)) {
            QCOMPARE(askedValue(request, QStringLiteral("search")), term);
            asked << askedValue(request, QStringLiteral("page")) + u'/'
                    + askedValue(request, QStringLiteral("page_size"));
        }
        QCOMPARE(asked, (QStringList { "1/0", "2/10" }));
        app.shot(shot + QStringLiteral("_paged"));
        app.server().off("GET", ddiDrugsPath);

        // Another watchlist, checked with the empty term: every product of it.
        QVERIFY(app.clickText(lists.at(1).second));
        QVERIFY(app.waitForTop(QStringLiteral("DrugDrugWatchlistInteractionRoute")));
        QVERIFY(headerShows(lists.at(1).second));
        QVERIFY(listShowsWatchlist(lists.at(1).first, term));
        QVERIFY(app.typeInto(QStringLiteral("drugNameField"), QString()));
        app.key(Qt::Key_Return);
        QVERIFY(listShowsWatchlist(lists.at(1).first, QString()));
        app.shot(shot + QStringLiteral("_second_watchlist"));
        QCOMPARE(app.errorsShown(), QStringList());
        // Back to the catalogue, whose drawer signs out.
        QVERIFY(app.click(QStringLiteral("leadingButton")));
        if (width < 470) {
            QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
            QVERIFY(app.click(QStringLiteral("leadingButton")));
        }
        QVERIFY(app.waitForRoute(QStringLiteral("DrugsScreenRoute")));
        QVERIFY(app.signOut());
    }

    /// Shows the interaction screen's scanner the barcode of `code`.
    bool scanOnTheChecker(const QString& code)
    {
        if (!app.click(QStringLiteral("ddiScanner"))
            || !app.waitForShown(QStringLiteral("scanBarcodeScreen")))
            return false;
        QQuickItem* screen = app.shown(QStringLiteral("scanBarcodeScreen"));
        auto* session
            = qobject_cast<BarcodeScanSession*>(screen->property("session").value<QObject*>());
        return session && session->submitImage(barcodeImage(BarcodeKind::upcA, code))
            && app.waitForGone(QStringLiteral("scanBarcodeScreen"));
    }

    /// Whether a popup of `type` shows, its closing included (until then it takes the taps).
    bool popupShows(const char* type) const
    {
        const QList<QObject*> objects = app.window()->findChildren<QObject*>();
        return std::ranges::any_of(objects, [&](const QObject* object) {
            return isOfType(object, type) && object->property("visible").toBool();
        });
    }

    /// The shown item called `name` below the popup of `type`.
    QQuickItem* inPopup(const char* type, const QString& name) const
    {
        QQuickItem* content = app.popupContent(type);
        return content ? shownNamed(content, name) : nullptr;
    }

    /// Opens the checker of `drugName` from the global search (guests have no catalogue):
    /// the drug's page, its "Drug" tab and the card's interaction link.
    void openTheCheckerFromTheSearch(const QString& term, const QString& drugName)
    {
        QVERIFY(app.typeInto(QStringLiteral("globalSearchField"), term));
        app.key(Qt::Key_Return);
        QVERIFY(app.clickText(drugName));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        QVERIFY(app.clickText(QStringLiteral("Drug")));
        QVERIFY(app.waitForShown(QStringLiteral("interactionLink")));
        QVERIFY(app.click(linkText(app.shown(QStringLiteral("interactionLink")))));
        QVERIFY(app.waitForRoute(QStringLiteral("DdiRoute")));
    }

private Q_SLOTS:
    void initTestCase() { ZQV_START_APP(app); }

    void atAPhoneWidth() { checkADrug(400, QStringLiteral("ddi_400")); }
    void atADesktopWidth() { checkADrug(1200, QStringLiteral("ddi_1200")); }

    // A custom check by a clinician and by a guest. The bar's search button checks the typed name;
    // a finding's "Show More" opens its whole text and its other drug's name opens that drug; a
    // scanned catalogue product is checked by its drug's name, a product only vendors know is shown
    // in a dialog whose "See More Detail" opens it, and a code known nowhere is said so.
    void aCustomCheckWithTheSearchButtonAndScans_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("Doctor") << QStringLiteral("Doctor");
        QTest::newRow("Guest") << QStringLiteral("Guest");
    }
    void aCustomCheckWithTheSearchButtonAndScans()
    {
        QFETCH(QString, user);
        app.resize(400, 800);
        QVERIFY(app.enterAs(user));
        openTheCheckerFromTheSearch(QStringLiteral("sert"), QStringLiteral("Sertraline"));
        // A clinician's checker opens on the first watchlist of the account's first patient;
        // a guest's, with none, on "Custom".
        if (user != u"Guest") {
            QVERIFY(app.waitForTop(QStringLiteral("DrugDrugWatchlistInteractionRoute")));
            QVERIFY(app.clickText(QStringLiteral("Custom")));
        }
        QVERIFY(app.waitForTop(QStringLiteral("DrugDrugInteractionRoute")));
        QVERIFY(headerShows(QStringLiteral("???")));
        QVERIFY(app.shownWithText(QStringLiteral("Custom")));

        // The search button, not Enter: Tramadol, a major interaction with a long text.
        app.server().clearRequests();
        QVERIFY(app.typeInto(QStringLiteral("drugNameField"), QStringLiteral("tram")));
        QVERIFY(app.click(QStringLiteral("searchButton")));
        QVERIFY(headerShows(QStringLiteral("tram")));
        QVERIFY(app.waitForShown(QStringLiteral("severityBadge")));
        QCOMPARE(badgesInView(), QStringList { "Major" });
        QCOMPARE(
            askedValue(app.server().requestsTo(ddiDrugsPath).first(), QStringLiteral("search")),
            QStringLiteral("tram"));
        QQuickItem* toggle = nullptr;
        walkItems(app.shown(QStringLiteral("interactionText")), [&](QQuickItem* item) {
            if (item->objectName() == u"toggle")
                toggle = item;
        });
        QVERIFY(toggle);
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("Show More"));
        QVERIFY(app.click(toggle));
        QTRY_COMPARE_WITH_TIMEOUT(
            toggle->property("text").toString(), QStringLiteral("Show Less"), AppSession::patience);
        app.shot(QStringLiteral("ddi_show_more_") + user);
        QVERIFY(app.click(toggle));
        QTRY_COMPARE_WITH_TIMEOUT(
            toggle->property("text").toString(), QStringLiteral("Show More"), AppSession::patience);

        // The other drug's name opens that drug's page; back to the checker.
        QVERIFY(app.click(QStringLiteral("secondDrugName")));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        const RoutePage* drugPage = nullptr;
        for (const RoutePage* page : app.innerRouter()->pages())
            if (page->name() == u"DrugDetailsRoute")
                drugPage = page;
        QVERIFY(drugPage);
        QCOMPARE(drugPage->properties().value(QStringLiteral("drugId")).toLongLong(), 7);
        QVERIFY(app.backTo(QStringLiteral("DrugDrugInteractionRoute")));

        // Scans: a catalogue product is checked by its drug's name.
        const sample::SampleBarcodes codes = app.backend().barcodes();
        const QString clopidogrel = sample::textOf(
            *app.world().find(
                "drugs", sample::idOf(*app.world().productByUpc(codes.catalogueProduct), "drug")),
            "name");
        QVERIFY(scanOnTheChecker(codes.catalogueProduct));
        QVERIFY(headerShows(clopidogrel));
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("drugNameField"))),
            clopidogrel, AppSession::patience);
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("secondDrugName")))
                                      .compare(clopidogrel, Qt::CaseInsensitive),
            0, AppSession::patience);

        // A product only vendors know: its dialog, and "See More Detail" opens it.
        QVERIFY(scanOnTheChecker(codes.vendorProductOfNoDrug));
        QVERIFY(app.waitForPopup("ExternalProductFoundDialog"));
        QVERIFY(app.waitForText(QStringLiteral("Drug is not found in our database")));
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(inPopup("ExternalProductFoundDialog",
                                      QStringLiteral("externalProductName"))),
            sample::textOf(*app.world().productByUpc(codes.vendorProductOfNoDrug), "name"),
            AppSession::patience);
        app.shot(QStringLiteral("ddi_vendor_product_") + user);
        QVERIFY(app.click(inPopup("ExternalProductFoundDialog", QStringLiteral("seeMoreDetail"))));
        QVERIFY(app.waitForTop(QStringLiteral("DrugProductExternalMobileRoute")));
        QTRY_VERIFY_WITH_TIMEOUT(!popupShows("ExternalProductFoundDialog"), AppSession::patience);
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("productUpc"))),
            codes.vendorProductOfNoDrug, AppSession::patience);
        QVERIFY(app.backTo(QStringLiteral("DrugDrugInteractionRoute")));

        // A code known nowhere.
        QVERIFY(scanOnTheChecker(codes.unknown));
        QVERIFY(app.waitForPopup("ScannedItemNotFoundDialog"));
        QVERIFY(app.waitForText(QStringLiteral("Scanned item not found")));
        QVERIFY(app.waitForText(QStringLiteral("No such product found with the scanned barcode %1.")
                                    .arg(codes.unknown)));
        app.key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!popupShows("ScannedItemNotFoundDialog"), AppSession::patience);
        QCOMPARE(app.topRoute(), QStringLiteral("DrugDrugInteractionRoute"));
        QVERIFY(headerShows(clopidogrel));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(DdiClickThroughTest)

#include "ddi_click_through_test.moc"
