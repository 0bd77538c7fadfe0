// A patient's watchlists in the real application, past their creation: a card's product
// opens its page, a card's "Edit" its edit page; there the name is renamed with the confirm
// button or restored with the restore button, leaving with an unsaved name asks to discard
// it, a product is removed once confirmed, and the product picker offers what a scan finds.
// The management page's delete asks first and "Cancel" keeps the watchlist. A clinician
// reaches a patient's watchlists from the patient's page.
#include "router/stack_router.h"
#include "shared/screens/barcode_scan_session.h"
#include "support/app_session.h"
#include "support/barcode_images.h"
#include "support/shell_items.h"
#include "world_watchlists.h"

#include <QQuickItem>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

// Plays one session of the application from slot to slot, and the slots depend on each other: Qt
// Test runs them in the order they are declared, and each starts on the screen and with the data
// its predecessor left. The edit page opened by one slot is where the rename begins, and the
// product removed in another lowers the count the picker slot starts from. A step is checked on
// both sides, in the window through app and in the back end's data through watchlist(). Moving,
// skipping or adding a slot therefore means checking where the next one begins.
class WatchlistEditingClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    const qint64 patientId = 101; // Maria Alvarez, the sample patient account's record
    const QString heart = QStringLiteral("Heart medicines");
    const QString pain = QStringLiteral("Pain relief at home");
    // Later slots look the watchlist up by this name, while pain keeps the old one so that its
    // absence can be checked.
    QString painName = pain; // as the world holds it once renamed

    // Looks the name up afresh at each call, so a renamed watchlist is found under its new name
    // and the old name gives an empty optional.
    std::optional<WorldWatchlist> watchlist(const QString& name)
    {
        return watchlistNamed(app.world(), patientId, name);
    }

    // Expected texts are built from this, so they follow the sample data. The result is empty when
    // no product has the code.
    QString productName(const QString& upc)
    {
        const sample::json::object* product = app.world().productByUpc(upc);
        return product ? sample::textOf(*product, "name") : QString();
    }

    /// The visible item called `objectName` in the card of the watchlist called `name`:
    /// the nearest one above its name that has such an item.
    QQuickItem* inCardOf(const QString& name, const QString& objectName)
    {
        QQuickItem* title = nullptr;
        walkItems(app.window()->contentItem(), [&](QQuickItem* item) {
            if (!title && item->isVisible() && item->objectName() == u"watchlistName"
                && item->property("text").toString() == name)
                title = item;
        });
        // Climbing from the title, the first ancestor with a match is the closest one, so a
        // neighbouring card's button is not taken. This holds while the card itself has the item;
        // otherwise the climb would reach an ancestor shared with other cards. Without a title the
        // loop does not run and the result is null.
        for (QQuickItem* up = title; up; up = up->parentItem())
            if (QQuickItem* found = shownNamed(up, objectName))
                return found;
        return nullptr;
    }

    QList<QQuickItem*> shownNamedAll(const QString& name) const
    {
        QList<QQuickItem*> found;
        walkItems(app.window()->contentItem(), [&](QQuickItem* item) {
            if (item->isVisible() && item->objectName() == name) {
                // Only items whose ancestors are all visible are shown.
                for (QQuickItem* up = item; up; up = up->parentItem())
                    if (!up->isVisible())
                        return;
                // Reached when no ancestor was hidden. The return above ends the callback for this
                // one item, not the walk.
                found.append(item);
            }
        });
        return found;
    }

    /// The remove button of the edit page's row of the product called `name`.
    QQuickItem* removeButtonOf(const QString& name)
    {
        // A row is recognised by its text: the name must be a direct sibling of the button. Items
        // without a text property read as an empty string, so an empty name would match the wrong
        // thing.
        for (QQuickItem* button : shownNamedAll(QStringLiteral("removeProductButton")))
            for (QQuickItem* beside : button->parentItem()->childItems())
                if (beside != button && beside->property("text").toString() == name)
                    return button;
        // Null means that no such row is shown, which removeAProduct polls for after the deletion.
        return nullptr;
    }

    // The route can be on top before its cards are filled, so the last wait is for a card's name.
    // It is heart because no slot renames that watchlist.
    bool openWatchlists()
    {
        return app.chooseInDrawer(QStringLiteral("drawer.watchlists"))
            && app.waitForTop(QStringLiteral("WatchListRoute"))
            && app.waitForText(QStringLiteral("MY MEDICINE")) && app.waitForText(heart);
    }

    // Starts from the list. The name is awaited first because inCardOf looks only once and does
    // not wait. The last wait needs a remove button, so the watchlist must hold at least one
    // product.
    bool editTheWatchlist(const QString& name)
    {
        return app.waitForText(name)
            && app.click(inCardOf(name, QStringLiteral("editWatchlistButton")))
            && app.waitForTop(QStringLiteral("WatchlistCreateUpdateRoute"))
            && app.waitForText(QStringLiteral("EDIT WATCHLIST"))
            && app.waitForShown(QStringLiteral("removeProductButton"));
    }

    /// Whether a dialog's text `text` is still drawn (a closed dialog fades out).
    bool gone(const QString& text)
    {
        // Events keep running while this polls, so the fade can finish. It is true at once for a
        // text that never appeared, so callers first wait for the text to be shown.
        return QTest::qWaitFor([&] { return !app.shownWithText(text); }, AppSession::patience);
    }

    /// The open scanner's session, or null.
    BarcodeScanSession* scanSession() const
    {
        // Null both when the scanner is not shown and when its session property holds some other
        // object.
        QQuickItem* screen = app.shown(QStringLiteral("scanBarcodeScreen"));
        return screen
            ? qobject_cast<BarcodeScanSession*>(screen->property("session").value<QObject*>())
            : nullptr;
    }

    /// The picker's scan button, the scanner shown `code`.
    bool scanInThePicker(const QString& code)
    {
        QQuickItem* content = app.popupContent("WatchlistAddSymbol");
        // Without an open picker there is no content to search, and the empty list makes the scan
        // fail instead of dereferencing null.
        const QList<QQuickItem*> buttons
            = content ? shownOfType(content, "ZQVBarcodeScannerButton") : QList<QQuickItem*>();
        if (buttons.isEmpty() || !app.click(buttons.first())
            || !app.waitForShown(QStringLiteral("scanBarcodeScreen")))
            return false;
        BarcodeScanSession* session = scanSession();
        // The image is handed straight to the session, so no camera is needed. Success means that
        // the scanner has closed; what the picker makes of the code is for the caller to await.
        return session && session->submitImage(barcodeImage(BarcodeKind::upcA, code))
            && app.waitForGone(QStringLiteral("scanBarcodeScreen"));
    }

private Q_SLOTS:
    // Runs once before the other slots, and Qt Test skips them all if it fails.
    void initTestCase()
    {
        ZQV_START_APP(app);
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        // Later slots dereference watchlist(...) without a check, so both must exist from the
        // start.
        QVERIFY(watchlist(heart) && watchlist(pain));
    }

    // A product of a drug opens under its drug; one of no drug opens as a vendor's product.
    void aCardsItemOpensItsProduct_data()
    {
        // QFETCH finds a column by its name and type, so both must agree with the variables
        // fetched in the test below.
        QTest::addColumn<QString>("watchlistName");
        QTest::addColumn<QString>("route");
        QTest::newRow("of a drug") << heart << QStringLiteral("DrugProductDetailsMobileRoute");
        QTest::newRow("of no drug") << pain << QStringLiteral("DrugProductExternalMobileRoute");
    }
    // Runs once for each row above. It opens the list from the drawer and ends back on it, so the
    // second row starts like the first.
    void aCardsItemOpensItsProduct()
    {
        QFETCH(QString, watchlistName);
        QFETCH(QString, route);
        QVERIFY(openWatchlists());
        const auto held = watchlist(watchlistName);
        QVERIFY(held);
        // The card's last product: of a drug in the one, of none in the other.
        const WorldWatchlistItem item = held->items.last();
        const sample::json::object* product = app.world().find("products", item.productId);
        // Checks the sample data before the application: for pain both sides must be false, for
        // heart both true. A wrong route further down is then not the fault of the chosen product.
        QCOMPARE(sample::optionalIdOf(*product, "drug").has_value(), watchlistName == heart);
        QVERIFY(app.waitForText(item.name));
        // The log is emptied just before the click, so the request found below belongs to opening
        // the product and not to loading the list.
        app.server().clearRequests();
        QVERIFY(app.clickText(item.name));
        QVERIFY(app.waitForTop(route));
        QVERIFY(app.waitForShown(QStringLiteral("productName")));
        QTRY_COMPARE_WITH_TIMEOUT(
            app.shown(QStringLiteral("productName"))->property("plainText").toString(), item.name,
            AppSession::patience);
        const bool askedForIt = std::ranges::any_of(app.server().requests(),
            [&](const RecordedRequest& r) { return r.path.contains(item.upc); });
        QVERIFY(askedForIt);
        app.shot(QStringLiteral("watchlist_item_%1_400").arg(route));
        QVERIFY(app.backTo(QStringLiteral("WatchListRoute")));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // Leaves the edit page open, where the rename slot goes on.
    void aCardsEditOpensItsPage()
    {
        QVERIFY(openWatchlists());
        QVERIFY(editTheWatchlist(pain));
        QCOMPARE(app.shown(QStringLiteral("watchlistNameText"))->property("text").toString(), pain);
        // Kept in a local because the optional is a temporary: before C++23, a loop directly over
        // its items would walk a destroyed list.
        const QList<WorldWatchlistItem> items = watchlist(pain)->items;
        for (const WorldWatchlistItem& item : items)
            QVERIFY2(removeButtonOf(item.name), qPrintable(item.name));
        // The loop proves that no product is missing, this count that there is no row too many.
        QCOMPARE(shownNamedAll(QStringLiteral("removeProductButton")).size(), items.size());
        app.shot(QStringLiteral("watchlist_edit_400"));
    }

    // The restore button takes the name back and sends nothing; the confirm button saves it.
    void renameWithTheConfirmAndRestoreButtons()
    {
        // The id stays the same through a rename, which tells it from a new watchlist made under
        // the new name.
        const qint64 id = watchlist(pain)->id;
        const QString path
            = QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/%2/").arg(patientId).arg(id);
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("editNameButton")));
        QVERIFY(app.typeInto(QStringLiteral("watchlistNameField"), QStringLiteral("Pain")));
        QVERIFY(app.click(QStringLiteral("restoreNameButton")));
        QVERIFY(app.waitForShown(QStringLiteral("watchlistNameText")));
        QCOMPARE(app.shown(QStringLiteral("watchlistNameText"))->property("text").toString(), pain);
        QVERIFY(app.waitForGone(QStringLiteral("confirmNameButton")));
        // A request that should not come cannot be waited for, so the log is read after a fixed
        // 200 ms.
        QTest::qWait(200); // nothing is on its way
        // Reading the watchlist again is allowed; any other method would mean that the abandoned
        // name was sent.
        for (const RecordedRequest& request : app.server().requestsTo(path))
            QVERIFY2(request.method == "GET", request.method.constData());
        QCOMPARE(watchlist(pain)->id, id);

        painName = QStringLiteral("Pain and fever");
        QVERIFY(app.click(QStringLiteral("editNameButton")));
        QVERIFY(app.typeInto(QStringLiteral("watchlistNameField"), painName));
        QVERIFY(app.click(QStringLiteral("confirmNameButton")));
        QVERIFY(app.waitForShown(QStringLiteral("editNameButton")));
        // Until the save arrives the new name is unknown, and value_or supplies a default
        // watchlist so that the comparison can fail and be retried instead of dereferencing an
        // empty optional.
        QTRY_COMPARE_WITH_TIMEOUT(
            watchlist(painName).value_or(WorldWatchlist {}).id, id, AppSession::patience);
        QCOMPARE(
            app.shown(QStringLiteral("watchlistNameText"))->property("text").toString(), painName);
        QVERIFY(!watchlist(pain));
    }

    // "Cancel" stays with the typed name; "Discard" leaves without saving it.
    void leaveWithAnUnsavedName()
    {
        // Starts on the edit page with the renamed watchlist saved, and ends on the list.
        QVERIFY(app.click(QStringLiteral("editNameButton")));
        QVERIFY(app.typeInto(QStringLiteral("watchlistNameField"), QStringLiteral("Unsaved")));
        const QString question = QStringLiteral("Are you sure you want to discard changes?");
        QVERIFY(app.click(QStringLiteral("leadingButton")));
        QVERIFY(app.waitForText(question));
        app.shot(QStringLiteral("watchlist_discard_400"));
        QVERIFY(app.click(QStringLiteral("cancelButton")));
        // The question must be gone before the next attempt, or the second wait for it could be
        // met by the first dialog still fading out.
        QVERIFY(gone(question));
        QCOMPARE(app.topRoute(), QStringLiteral("WatchlistCreateUpdateRoute"));
        QCOMPARE(app.shown(QStringLiteral("watchlistNameField"))->property("text").toString(),
            QStringLiteral("Unsaved"));

        QVERIFY(app.click(QStringLiteral("leadingButton")));
        QVERIFY(app.waitForText(question));
        QVERIFY(app.click(QStringLiteral("discardButton")));
        QVERIFY(app.waitForTop(QStringLiteral("WatchListRoute")));
        QVERIFY(app.waitForText(painName));
        QVERIFY(watchlist(painName));
        QVERIFY(!watchlist(QStringLiteral("Unsaved")));
        QVERIFY(!app.shownWithText(QStringLiteral("Unsaved")));
    }

    // Asked first: "Cancel" keeps the product, "Delete" removes it.
    void removeAProduct()
    {
        QVERIFY(editTheWatchlist(painName));
        const QList<WorldWatchlistItem> before = watchlist(painName)->items;
        // With at least two products one row remains after the deletion, so the later count is
        // compared with rows really shown.
        QVERIFY(before.size() >= 2);
        const WorldWatchlistItem removed = before.first();
        const QString question
            = QStringLiteral("Are you sure you want to delete drug from watchlist?");
        QVERIFY(app.click(removeButtonOf(removed.name)));
        QVERIFY(app.waitForText(question));
        QVERIFY(app.click(QStringLiteral("cancelButton")));
        QVERIFY(gone(question));
        // After "Cancel" the back end must hold as many products as before, and the row must still
        // be there to click again.
        QCOMPARE(watchlist(painName)->items.size(), before.size());
        QVERIFY(removeButtonOf(removed.name));

        QVERIFY(app.click(removeButtonOf(removed.name)));
        QVERIFY(app.waitForText(question));
        app.shot(QStringLiteral("watchlist_remove_400"));
        QVERIFY(app.click(QStringLiteral("deleteButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!watchlist(painName)->holds(removed.upc), AppSession::patience);
        QVERIFY(gone(question));
        // Retried separately because the page may drop its row later than the back end drops the
        // product. With three products before, two buttons must then remain.
        QTRY_VERIFY_WITH_TIMEOUT(!removeButtonOf(removed.name), AppSession::patience);
        QCOMPARE(shownNamedAll(QStringLiteral("removeProductButton")).size(), before.size() - 1);
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // A scanned product is offered: "No" adds nothing, "Yes" adds it; one on the list already
    // is only told; a code known nowhere is "Scanned item not found".
    void thePickersScanReactions()
    {
        QVERIFY(app.click(QStringLiteral("addProductButton")));
        QVERIFY(app.waitForPopup("WatchlistAddSymbol"));
        QVERIFY(app.waitForShown(QStringLiteral("pickerHint")));
        const QString offered = QStringLiteral("Do you want to add this product to watchlist?");
        const QString code = app.backend().barcodes().catalogueProduct;
        // If the product were on the list already, the first scan would be answered with the
        // "already exists" message instead of the offer.
        QVERIFY(!watchlist(painName)->holds(code));
        // Taken after the earlier removal. The count must stay at this value after "No", be one
        // higher after "Yes", and stay there through the last two scans.
        const qsizetype before = watchlist(painName)->items.size();

        QVERIFY(scanInThePicker(code));
        QVERIFY(app.waitForText(offered));
        QVERIFY(app.waitForText(productName(code)));
        app.shot(QStringLiteral("watchlist_scan_offer_400"));
        QVERIFY(app.click(QStringLiteral("noButton")));
        QVERIFY(gone(offered));
        QTest::qWait(200); // nothing is on its way
        QCOMPARE(watchlist(painName)->items.size(), before);

        // The same code again: having answered "No" must not keep the product from being offered.
        QVERIFY(scanInThePicker(code));
        QVERIFY(app.waitForText(offered));
        QVERIFY(app.click(QStringLiteral("yesButton")));
        QVERIFY(app.waitForText(
            QStringLiteral("Product \"%1\" was added to your watchlist").arg(productName(code))));
        QTRY_VERIFY_WITH_TIMEOUT(watchlist(painName)->holds(code), AppSession::patience);
        QCOMPARE(watchlist(painName)->items.size(), before + 1);
        QVERIFY(gone(offered));

        QVERIFY(scanInThePicker(code));
        const QString onList = QStringLiteral("This product already exists on your watchlist.");
        QVERIFY(app.waitForText(onList));
        // This dialog has a single button, which shares its object name with the "Yes" of the
        // offer.
        QVERIFY(!app.shown(QStringLiteral("noButton")));
        QVERIFY(app.click(QStringLiteral("yesButton"))); // its "OK"
        QVERIFY(gone(onList));
        QCOMPARE(watchlist(painName)->items.size(), before + 1);

        const QString unknown = app.backend().barcodes().unknown;
        QVERIFY(scanInThePicker(unknown));
        QVERIFY(app.waitForText(QStringLiteral("Scanned item not found")));
        const QString told
            = QStringLiteral("No such product found with the scanned barcode %1.").arg(unknown);
        QVERIFY(app.waitForText(told));
        app.shot(QStringLiteral("watchlist_scan_not_found_400"));
        QVERIFY(app.click(QStringLiteral("messageOkButton")));
        QVERIFY(gone(told));
        // The message closes on its own and leaves the picker open behind it.
        QVERIFY(app.openPopup("WatchlistAddSymbol"));
        QCOMPARE(watchlist(painName)->items.size(), before + 1);

        // The edit page has a leadingButton too, so this one is looked up inside the picker's
        // content.
        QQuickItem* back
            = shownNamed(app.popupContent("WatchlistAddSymbol"), QStringLiteral("leadingButton"));
        QVERIFY(app.click(back));
        QVERIFY(app.waitForGone(QStringLiteral("pickerSearchField")));
        // The page under the picker must show the added product without being reopened.
        QTRY_VERIFY_WITH_TIMEOUT(removeButtonOf(productName(code)), AppSession::patience);
        QVERIFY(app.click(QStringLiteral("leadingButton")));
        QVERIFY(app.waitForTop(QStringLiteral("WatchListRoute")));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // Starts and ends on the list, with the data unchanged.
    void manageDeleteThenCancel()
    {
        const qsizetype lists = watchlistsOf(app.world(), patientId).size();
        QVERIFY(app.click(QStringLiteral("manageButton")));
        QVERIFY(app.waitForTop(QStringLiteral("WatchlistManageView")));
        QVERIFY(app.waitForShown(QStringLiteral("deleteWatchlistButton")));
        // Emptied before the delete button is clicked, so the check at the end covers everything
        // sent from the question to the return to the list.
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("deleteWatchlistButton")));
        const QString question = QStringLiteral("Are you sure you want to delete watchlist?");
        QVERIFY(app.waitForText(question));
        QVERIFY(app.click(QStringLiteral("cancelButton")));
        QVERIFY(gone(question));
        QCOMPARE(app.topRoute(), QStringLiteral("WatchlistManageView"));
        // The management page shows one name field for each watchlist, so the count equals the
        // number the back end holds.
        QCOMPARE(shownNamedAll(QStringLiteral("manageNameField")).size(), lists);
        QVERIFY(app.click(QStringLiteral("leadingButton")));
        QVERIFY(app.waitForTop(QStringLiteral("WatchListRoute")));
        QCOMPARE(watchlistsOf(app.world(), patientId).size(), lists);
        for (const RecordedRequest& request : app.server().requests())
            QVERIFY2(request.method != "DELETE", qPrintable(request.path));
        QVERIFY(app.waitForText(heart));
        QVERIFY(app.waitForText(painName));
    }

    // The bar's watchlists button of a patient's page: the patient's watchlists, as the
    // patient keeps them.
    void aClinicianOpensAPatientsWatchlists()
    {
        // Signs in with another account, so it has to come after the slots that act as the
        // patient.
        app.resize(700, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.patient")));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientsRouter")));
        RoutePage* section = app.innerRouter()->pages().last();
        // Goes to the page by route instead of through a list of patients. The two names are
        // nested: the inner route is the child of the outer one and carries the patientId, 101
        // here.
        QVERIFY(section->childRouter()->pushNamed(QStringLiteral("PatientDetailsRouter"), {},
            { QVariantMap { { "name", QStringLiteral("PatientDetailsRoute") },
                { "fields", QVariantMap { { "patientId", patientId } } } } }));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientDetailsRoute")));
        // Emptied so that the request checked at the end comes from the watchlists button and not
        // from loading the patient's page.
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("patientWatchlistsButton")));
        QVERIFY(app.waitForTop(QStringLiteral("WatchListRoute")));
        QVERIFY(app.waitForText(heart));
        QVERIFY(app.waitForText(painName));
        const QList<WorldWatchlistItem> items = watchlist(heart)->items;
        for (const WorldWatchlistItem& item : items)
            QVERIFY2(app.waitForText(item.name), qPrintable(item.name));
        // The path carries the patient's id, which shows that the clinician's screen asked for
        // this patient's watchlists.
        QVERIFY(!app.server()
                     .requestsTo(
                         QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/").arg(patientId))
                     .isEmpty());
        app.shot(QStringLiteral("watchlists_of_a_patient_700"));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

// The .moc include below has to stay, because a class with Q_OBJECT in a .cpp file gets its
// meta-object code from there.
ZQV_APP_SESSION_MAIN(WatchlistEditingClickThroughTest)

#include "watchlist_editing_click_through_test.moc"
