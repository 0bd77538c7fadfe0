// A patient in the real application adds a product to watchlists from its page: the
// more-actions sheet, "Add To Watchlist", the patient's watchlists with the ones holding the
// product ticked, ticks changed, "Save", the notice once the back end has answered. A save
// still running when the user has left the product page is still made and announced.
#include "router/stack_router.h"
#include "support/app_session.h"
#include "support/shell_items.h"
#include "world_watchlists.h"

#include <QQuickItem>
#include <QTest>
#include <optional>

using namespace zqv;
using namespace zqv::test;

class AddToWatchlistsClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    const qint64 patientId = 101; // Maria Alvarez, the sample patient account's record
    const qint64 drugId = 1; // Clopidogrel
    QString upc;
    QString productName;

    QList<WorldWatchlist> watchlists() { return watchlistsOf(app.world(), patientId); }

    /// The ids of the patient's watchlists that hold the product, in display order.
    QList<qint64> holding()
    {
        QList<qint64> ids;
        for (const WorldWatchlist& w : watchlists())
            if (w.holds(upc))
                ids.append(w.id);
        return ids;
    }

    /// Whether the dialog is on screen; closed, it still takes clicks until it has faded out.
    bool dialogShown() const
    {
        const QList<QObject*> objects = app.window()->findChildren<QObject*>();
        return std::any_of(objects.cbegin(), objects.cend(), [](const QObject* o) {
            return isOfType(o, "AddProductToWatchlistDialog") && o->property("visible").toBool();
        });
    }

    /// The dialog's tick box of the watchlist called `name`, found by the name beside it.
    QQuickItem* tickBox(const QString& name)
    {
        QQuickItem* found = nullptr;
        walkItems(app.popupContent("AddProductToWatchlistDialog"), [&](QQuickItem* item) {
            if (found || item->objectName() != u"watchlistCheck" || !item->isVisible())
                return;
            for (QQuickItem* beside : item->parentItem()->childItems())
                if (beside != item && beside->property("text").toString() == name)
                    found = item;
        });
        return found;
    }

    bool ticked(const QString& name)
    {
        QQuickItem* box = tickBox(name);
        return box && box->property("checked").toBool();
    }

    /// Whether the dialog's boxes are ticked exactly for the watchlists `held`.
    bool tickedAre(const QList<qint64>& held)
    {
        for (const WorldWatchlist& w : watchlists())
            if (!tickBox(w.name) || ticked(w.name) != held.contains(w.id))
                return false;
        return true;
    }

    /// The drug's product list, then the product's page.
    bool openTheProduct()
    {
        if (!app.innerRouter()->pushNamed(
                QStringLiteral("DrugDetailsRoute"), { { "drugId", drugId } }))
            return false;
        const QString row = productName + u' ' + upc;
        return app.waitForRoute(QStringLiteral("DrugProductListMobileRoute"))
            && app.waitForText(row) && app.clickText(row)
            && app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute"))
            && app.waitForShown(QStringLiteral("moreActionsButton"));
    }

    /// Escape goes back page by page: to the product list, then out of the drug.
    bool leaveTheDrug()
    {
        app.key(Qt::Key_Escape);
        if (!app.waitForTop(QStringLiteral("DrugProductListMobileRoute")))
            return false;
        app.key(Qt::Key_Escape);
        return QTest::qWaitFor(
                   [&] { return !app.topChain().contains(QStringLiteral("DrugDetailsRoute")); },
                   AppSession::patience)
            && app.settle();
    }

    bool openTheDialog()
    {
        return app.click(QStringLiteral("moreActionsButton"))
            && app.waitForPopup("ProductDetailsMoreBottomSheet")
            && app.waitForText(QStringLiteral("Add To Watchlist"))
            && app.clickText(QStringLiteral("Add To Watchlist"))
            && app.waitForPopup("AddProductToWatchlistDialog")
            && app.waitForShown(QStringLiteral("watchlistCheck"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        // The drug's first product, which some of the patient's watchlists hold and some not.
        for (const sample::json::value& value : app.world().list("products")) {
            const sample::json::object& product = value.as_object();
            if (sample::optionalIdOf(product, "drug") == drugId && upc.isEmpty()) {
                upc = sample::textOf(product, "upc");
                productName = sample::textOf(product, "name");
            }
        }
        QVERIFY(!upc.isEmpty());
        QVERIFY(watchlists().size() >= 2);
        QVERIFY(!holding().isEmpty() && holding().size() < watchlists().size());
    }

    void ticksAndSaves()
    {
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(openTheProduct());
        QVERIFY(openTheDialog());
        QVERIFY(app.waitForText(QStringLiteral("Add product to watchlists")));
        QVERIFY(app.waitForText(
            QStringLiteral("Please specify watchlists for which you want to add \"%1\":")
                .arg(productName)));
        const QList<qint64> before = holding();
        QTRY_VERIFY_WITH_TIMEOUT(tickedAre(before), AppSession::patience);

        // Every box turned over: the held ones unticked, the others ticked.
        QList<qint64> wanted;
        for (const WorldWatchlist& w : watchlists()) {
            QVERIFY(app.click(tickBox(w.name)));
            if (!before.contains(w.id))
                wanted.append(w.id);
        }
        QTRY_VERIFY_WITH_TIMEOUT(tickedAre(wanted), AppSession::patience);
        app.shot(QStringLiteral("add_to_watchlists_1200"));
        QVERIFY(app.click(QStringLiteral("saveButton")));
        QVERIFY(app.waitForText(QStringLiteral("Changes were successfully saved")));
        QCOMPARE(holding(), wanted);
        QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(), AppSession::patience);
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The answer to the save is held back until the user has left the product page.
    void aSaveOutlivesThePage()
    {
        QTRY_VERIFY_WITH_TIMEOUT(
            !app.shownWithText(QStringLiteral("Changes were successfully saved")),
            AppSession::patience);
        QVERIFY(leaveTheDrug());
        app.resize(400, 800);
        QVERIFY(openTheProduct());
        // Escape closes the dialog alone; the page stays.
        QVERIFY(openTheDialog());
        app.key(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(), AppSession::patience);
        QCOMPARE(app.topRoute(), QStringLiteral("DrugProductDetailsMobileRoute"));

        QVERIFY(openTheDialog());
        // Every watchlist ticked.
        const QList<qint64> before = holding();
        QTRY_VERIFY_WITH_TIMEOUT(tickedAre(before), AppSession::patience);
        QList<qint64> all;
        for (const WorldWatchlist& w : watchlists()) {
            all.append(w.id);
            if (!before.contains(w.id))
                QVERIFY(app.click(tickBox(w.name)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(tickedAre(all), AppSession::patience);
        app.shot(QStringLiteral("add_to_watchlists_400"));

        std::optional<QPair<RecordedRequest, FixtureReply>> held;
        app.server().onDeferred("PUT",
            QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/product/*").arg(patientId),
            [&](const RecordedRequest& request, FixtureReply reply) {
                held.emplace(request, reply);
            });
        QVERIFY(app.click(QStringLiteral("saveButton")));
        QTRY_VERIFY_WITH_TIMEOUT(held.has_value(), AppSession::patience);

        QVERIFY(app.waitForGone(QStringLiteral("saveButton")));
        QVERIFY(leaveTheDrug());

        held->second.send(app.worldAnswer(held->first));
        app.server().off("PUT",
            QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/product/*").arg(patientId));
        QVERIFY(app.waitForText(QStringLiteral("Changes were successfully saved")));
        QCOMPARE(holding(), all);
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The watchlists holding the product cannot be read: the failure is shown, the dialog
    // keeps its loader, and a tap outside it closes it.
    void aFailedReadLeavesALoaderATapCloses()
    {
        app.resize(700, 800);
        const QString path = QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/product/%2/")
                                 .arg(patientId)
                                 .arg(upc);
        app.server().on("GET", path, FixtureResponse::json(R"({"detail":"Not found."})", 404));
        QVERIFY(openTheProduct());
        QVERIFY(app.click(QStringLiteral("moreActionsButton")));
        QVERIFY(app.waitForText(QStringLiteral("Add To Watchlist")));
        QVERIFY(app.clickText(QStringLiteral("Add To Watchlist")));
        QVERIFY(app.waitForText(QStringLiteral("Not found.")));
        app.shot(QStringLiteral("add_to_watchlists_failed_700"));
        QVERIFY(app.clickText(QStringLiteral("OK")));
        QTRY_VERIFY_WITH_TIMEOUT(
            !app.shownWithText(QStringLiteral("Not found.")), AppSession::patience);
        QVERIFY(app.openPopup("AddProductToWatchlistDialog"));
        QVERIFY(!app.shown(QStringLiteral("watchlistCheck")));
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, QPoint(10, 790));
        QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(), AppSession::patience);
        QCOMPARE(app.topRoute(), QStringLiteral("DrugProductDetailsMobileRoute"));
        QCOMPARE(app.errorsShown(), QStringList { QStringLiteral("Not found.") });
    }
};

ZQV_APP_SESSION_MAIN(AddToWatchlistsClickThroughTest)

#include "add_to_watchlists_click_through_test.moc"
