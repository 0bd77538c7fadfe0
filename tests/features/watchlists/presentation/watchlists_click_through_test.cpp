// The watchlists as a patient uses them in the real application: a new watchlist is
// created and renamed (its one field typed into and sent with Enter), filled through the
// product picker, reordered, renamed in the management page and deleted there; the back end
// holds each change, and the screen shows it when reopened. Escape leaves a page as its back
// button does, through the page's own check.
#include "support/app_session.h"
#include "world_watchlists.h"

#include <QQuickItem>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& found)
{
    if (!from || !from->isVisible())
        return;
    if (from->objectName() == name)
        found.append(from);
    for (QQuickItem* child : from->childItems())
        collect(child, name, found);
}

/// The visible items called `name` below `from`, in tree order.
QList<QQuickItem*> allShown(QQuickItem* from, const QString& name)
{
    QList<QQuickItem*> found;
    collect(from, name, found);
    return found;
}

QPoint middleOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

/// The colour of a text field's border as drawn now.
QColor borderOf(QQuickItem* field)
{
    auto* border = field->findChild<QQuickItem*>(QStringLiteral("inputBorder"));
    return border ? border->property("color").value<QColor>() : QColor();
}

} // namespace

class WatchlistsClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    const qint64 patientId = 101; // Maria Alvarez, the sample patient account's record
    qint64 created = 0;
    /// Finds several catalogue products.
    const QString searchTerm = QStringLiteral("mg");

    std::optional<WorldWatchlist> watchlistNamed(const QString& name)
    {
        return zqv::test::watchlistNamed(app.world(), patientId, name);
    }
    QList<WorldWatchlistItem> items(qint64 watchlistId)
    {
        return itemsOf(app.world(), patientId, watchlistId);
    }

    /// Drags the handle at `from` down onto the row of `to` and lets it go.
    void dragHandle(QQuickItem* handle, QQuickItem* target)
    {
        QQuickWindow* window = app.window();
        const QPoint start = middleOf(handle);
        const QPoint end = middleOf(target) + QPoint(0, int(target->height() / 2) + 4);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, start + (end - start) * step / 10, 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, end, 10);
    }

    bool openWatchlists()
    {
        return app.chooseInDrawer(QStringLiteral("drawer.watchlists"))
            && app.waitForTop(QStringLiteral("WatchListRoute"))
            && app.waitForText(QStringLiteral("MY MEDICINE"));
    }

private Q_SLOTS:
    void initTestCase() { ZQV_START_APP(app); }

    void createAWatchlist()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(openWatchlists());
        QVERIFY(app.waitForShown(QStringLiteral("watchlistName")));
        app.shot(QStringLiteral("watchlists_list_400"));

        QVERIFY(app.click(QStringLiteral("createNewButton")));
        QVERIFY(app.waitForTop(QStringLiteral("WatchlistCreateUpdateRoute")));
        QVERIFY(app.waitForText(QStringLiteral("CREATE WATCHLIST")));
        // The page is its name: the field has the focus at once.
        QTRY_VERIFY_WITH_TIMEOUT(
            app.shown(QStringLiteral("watchlistNameField"))->property("focused").toBool(),
            AppSession::patience);
        // Untouched: asked for a name, nothing sent.
        QVERIFY(app.click(QStringLiteral("createButton")));
        QVERIFY(app.waitForText(QStringLiteral("Please specify the watchlist name")));
        QVERIFY(app.click(QStringLiteral("messageOkButton")));
        QVERIFY(app.waitForGone(QStringLiteral("messageOkButton")));
        QVERIFY(app.typeInto(QStringLiteral("watchlistNameField"), QStringLiteral("Night med")));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForText(QStringLiteral("EDIT WATCHLIST")));
        const auto made = watchlistNamed(QStringLiteral("Night med"));
        QVERIFY(made);
        created = made->id;

        // Renamed in its edit mode, sent with Enter.
        QVERIFY(app.click(QStringLiteral("editNameButton")));
        QVERIFY(app.typeInto(QStringLiteral("watchlistNameField"), QStringLiteral("Night meds")));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForShown(QStringLiteral("editNameButton")));
        QTRY_COMPARE_WITH_TIMEOUT(
            watchlistNamed(QStringLiteral("Night meds")).value_or(WorldWatchlist {}).id, created,
            AppSession::patience);
        QVERIFY(app.waitForShown(QStringLiteral("addProductButton")));
        app.shot(QStringLiteral("watchlists_created_400"));
    }

    void addTwoProductsThroughThePicker()
    {
        QVERIFY(app.click(QStringLiteral("addProductButton")));
        QVERIFY(app.waitForPopup("WatchlistAddSymbol"));
        QVERIFY(app.waitForShown(QStringLiteral("pickerHint")));
        QVERIFY(app.typeInto(QStringLiteral("pickerSearchField"), searchTerm));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForShown(QStringLiteral("pickerProductRow")));
        for (int n = 0; n < 2; ++n) {
            QQuickItem* content = app.popupContent("WatchlistAddSymbol");
            QVERIFY(content);
            const QList<QQuickItem*> rows = allShown(content, QStringLiteral("pickerProductRow"));
            QVERIFY(rows.size() > n);
            QVERIFY(app.click(rows.at(n)));
            QVERIFY(app.waitForShown(QStringLiteral("snackBarText")));
            QTRY_COMPARE_WITH_TIMEOUT(items(created).size(), n + 1, AppSession::patience);
            // The edit page below reloads its rows; until then the form takes no second product.
            QTRY_COMPARE_WITH_TIMEOUT(
                allShown(app.window()->contentItem(), QStringLiteral("dragHandle")).size(), n + 1,
                AppSession::patience);
        }
        QVERIFY(app.waitForText(QStringLiteral("Product \"%1\" was added to your watchlist")
                                    .arg(items(created).last().name)));
        app.shot(QStringLiteral("watchlists_picker_400"));
        // Back to the edit page, which shows both.
        QQuickItem* back
            = allShown(app.popupContent("WatchlistAddSymbol"), QStringLiteral("leadingButton"))
                  .value(0);
        QVERIFY(back);
        QVERIFY(app.click(back));
        QTRY_VERIFY_WITH_TIMEOUT(!app.openPopup("WatchlistAddSymbol"), AppSession::patience);
        // Closed, the picker still fades out over the page and takes its clicks until it is gone.
        QVERIFY(app.waitForGone(QStringLiteral("pickerSearchField")));
        QTRY_COMPARE_WITH_TIMEOUT(
            allShown(app.window()->contentItem(), QStringLiteral("dragHandle")).size(), 2,
            AppSession::patience);
    }

    void reorderAndLeave()
    {
        const QList<WorldWatchlistItem> before = items(created);
        const QList<QQuickItem*> handles
            = allShown(app.window()->contentItem(), QStringLiteral("dragHandle"));
        QCOMPARE(handles.size(), 2);
        dragHandle(handles.at(0), handles.at(1));
        QVERIFY(app.settle());
        app.shot(QStringLiteral("watchlists_reordered_400"));
        QVERIFY(app.click(QStringLiteral("leadingButton")));
        QVERIFY(app.waitForTop(QStringLiteral("WatchListRoute")));
        QTRY_COMPARE_WITH_TIMEOUT(
            items(created).first().id, before.last().id, AppSession::patience);
        QCOMPARE(items(created).last().id, before.first().id);
    }

    void renameInManagement()
    {
        QVERIFY(app.click(QStringLiteral("manageButton")));
        QVERIFY(app.waitForTop(QStringLiteral("WatchlistManageView")));
        QVERIFY(app.waitForText(QStringLiteral("MANAGE WATCHLISTS")));
        QVERIFY(app.waitForShown(QStringLiteral("manageNameField")));
        app.shot(QStringLiteral("watchlists_manage_400"));
        app.resize(1200, 800);
        const QList<QQuickItem*> fields
            = allShown(app.window()->contentItem(), QStringLiteral("manageNameField"));
        QQuickItem* ours = nullptr;
        for (QQuickItem* field : fields)
            if (field->property("text").toString() == QStringLiteral("Night meds"))
                ours = field;
        QVERIFY(ours);
        QVERIFY(app.click(ours));
        QCOMPARE(borderOf(ours), QColor(0x1E65BA));
        // Emptied, the name is marked while it is typed; leaving is refused.
        app.key(Qt::Key_A, Qt::ControlModifier);
        app.key(Qt::Key_Backspace);
        QTRY_COMPARE_WITH_TIMEOUT(borderOf(ours), QColor(0xF44336), AppSession::patience);
        QVERIFY(ours->property("focused").toBool());
        app.shot(QStringLiteral("watchlists_manage_empty_1200"));
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForText(QStringLiteral("Watchlist name must not be empty")));
        QVERIFY(app.click(QStringLiteral("messageOkButton")));
        QVERIFY(app.waitForGone(QStringLiteral("messageOkButton")));
        QCOMPARE(app.topRoute(), QStringLiteral("WatchlistManageView"));
        QVERIFY(app.click(ours));
        for (const char c : QByteArrayLiteral("Night pills"))
            if (c)
                QTest::keyClick(app.window(), c);
        QTRY_COMPARE_WITH_TIMEOUT(borderOf(ours), QColor(0x1E65BA), AppSession::patience);
        app.shot(QStringLiteral("watchlists_manage_1200"));
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForTop(QStringLiteral("WatchListRoute")));
        QTRY_VERIFY_WITH_TIMEOUT(
            watchlistNamed(QStringLiteral("Night pills")), AppSession::patience);
        QVERIFY(app.waitForText(QStringLiteral("Night pills")));
        app.shot(QStringLiteral("watchlists_list_1200"));
    }

    void deleteInManagementAndReopen()
    {
        QVERIFY(app.click(QStringLiteral("manageButton")));
        QVERIFY(app.waitForTop(QStringLiteral("WatchlistManageView")));
        QVERIFY(app.waitForShown(QStringLiteral("manageNameField")));
        const QList<QQuickItem*> fields
            = allShown(app.window()->contentItem(), QStringLiteral("manageNameField"));
        const QList<QQuickItem*> deletes
            = allShown(app.window()->contentItem(), QStringLiteral("deleteWatchlistButton"));
        QCOMPARE(fields.size(), deletes.size());
        qsizetype at = -1;
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields.at(i)->property("text").toString() == QStringLiteral("Night pills"))
                at = i;
        QVERIFY(at >= 0);
        QVERIFY(app.click(deletes.at(at)));
        QVERIFY(app.waitForText(QStringLiteral("Are you sure you want to delete watchlist?")));
        QVERIFY(app.click(QStringLiteral("deleteButton")));
        QTRY_VERIFY_WITH_TIMEOUT(
            !watchlistNamed(QStringLiteral("Night pills")), AppSession::patience);
        // The dialog takes clicks until its closing transition has ended.
        QVERIFY(app.waitForGone(QStringLiteral("deleteButton")));
        QVERIFY(app.click(QStringLiteral("leadingButton")));
        QVERIFY(app.waitForTop(QStringLiteral("WatchListRoute")));

        // Reopened, the screen shows what the back end holds.
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.home")));
        QVERIFY(openWatchlists());
        QVERIFY(app.waitForText(watchlistsOf(app.world(), patientId).first().name));
        QVERIFY(!app.shownWithText(QStringLiteral("Night pills")));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(WatchlistsClickThroughTest)

#include "watchlists_click_through_test.moc"
