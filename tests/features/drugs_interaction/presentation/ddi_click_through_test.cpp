// A drug's interactions in the real application: a patient opens a drug, its interactions,
// checks it against typed drug names page by page, reads every severity and switches to a
// watchlist, at a phone and at a desktop width.
#include "router/stack_router.h"
#include "support/app_session.h"
#include "support/backend_answers.h"
#include "support/drug_interactions_backend.h"
#include "support/drugs_backend.h"

#include <QQuickItem>
#include <QSet>
#include <QTest>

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

    /// A catalogue that answers the sample's matches 10 a page, whatever page size is
    /// asked: a back end whose page of size 0 is its usual page, so that the custom list
    /// has further pages to load.
    void serveMatchesTenAPage()
    {
        app.server().on(
            "GET", QStringLiteral("/api/v1/mobile/drugs/"), [this](const RecordedRequest& r) {
                const QString term = queryValue(r, QStringLiteral("search"));
                QList<DrugList> rows;
                for (qint64 id = 1; id <= SampleData::catalogueDrugCount; ++id) {
                    const DrugList row = app.backend().patients().data().catalogueDrugRow(id);
                    if (row.name.contains(term, Qt::CaseInsensitive))
                        rows.append(row);
                }
                const auto answer = DrugsBackend::page(
                    rows, queryValue(r, QStringLiteral("page")).toLongLong(), 10);
                return answer ? jsonOf(*answer) : notFound();
            });
    }

    /// From the signed-in start: the catalogue through the drawer, the drug, its card (on
    /// the drug's page at a phone width, beside the catalogue at a desktop width) and the
    /// card's interaction link.
    void openInteractions(int width)
    {
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.drugs")));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugsScreenRoute")));
        QVERIFY(app.typeInto(QStringLiteral("drugsSearchField"), QStringLiteral("warf")));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForText(QStringLiteral("Warfarin")));
        QVERIFY(app.clickText(QStringLiteral("Warfarin")));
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

    /// Waits until the shown list holds the findings the back end has for the checked drug
    /// against the watchlist, searched with `term`, in its order.
    bool listShowsWatchlist(qint64 watchlistId, const QString& term)
    {
        const RoutePage* screen = app.innerRouter()->pages().last();
        const qint64 drugId = screen->properties().value(QStringLiteral("drugId")).toLongLong();
        const QList<DrugsInteraction> expected
            = app.backend().interactions().withWatchlist(drugId, watchlistId, term);
        const bool shown = QTest::qWaitFor(
            [&] {
                if (expected.isEmpty())
                    return !!app.shownWithText(QStringLiteral("Interaction were not found"));
                QQuickItem* list = app.shown(QStringLiteral("interactionList"));
                QQuickItem* second = app.shown(QStringLiteral("secondDrugName"));
                return list && second && rowsOf(list) == expected.size()
                    && second->property("text").toString().compare(
                           expected.first().drugName2, Qt::CaseInsensitive)
                    == 0;
            },
            AppSession::patience);
        if (!shown)
            qWarning() << "the list does not show the" << expected.size() << "findings of watchlist"
                       << watchlistId;
        return shown;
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
        const QList<Watchlist> lists = app.backend().watchlists().watchlists(101);
        QVERIFY(lists.size() >= 2);
        QVERIFY(app.waitForTop(QStringLiteral("DrugDrugWatchlistInteractionRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("severityBadge")));
        QVERIFY(app.waitForText(QStringLiteral("Warfarin")));
        QVERIFY(headerShows(lists.first().name));
        QVERIFY(listShowsWatchlist(lists.first().id, QString()));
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
        serveMatchesTenAPage();
        const QString term = QStringLiteral("statin");
        int matches = 0;
        for (qint64 id = 1; id <= SampleData::catalogueDrugCount; ++id)
            matches += app.backend().patients().data().catalogueDrugRow(id).name.contains(
                term, Qt::CaseInsensitive);
        QVERIFY(matches > 20);
        QVERIFY(app.typeInto(QStringLiteral("drugNameField"), term));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForShown(QStringLiteral("severityBadge")));
        QVERIFY(headerShows(term));
        app.shot(shot + QStringLiteral("_custom"));
        QQuickItem* list = app.shown(QStringLiteral("interactionList"));
        QVERIFY(list);
        QCOMPARE(rowsOf(list), 11); // 10 and the loader row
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
        app.shot(shot + QStringLiteral("_paged"));

        // Another watchlist, checked with the empty term: every product of it.
        QVERIFY(app.clickText(lists.at(1).name));
        QVERIFY(app.waitForTop(QStringLiteral("DrugDrugWatchlistInteractionRoute")));
        QVERIFY(headerShows(lists.at(1).name));
        QVERIFY(listShowsWatchlist(lists.at(1).id, term));
        QVERIFY(app.typeInto(QStringLiteral("drugNameField"), QString()));
        app.key(Qt::Key_Return);
        QVERIFY(listShowsWatchlist(lists.at(1).id, QString()));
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

private Q_SLOTS:
    void initTestCase() { ZQV_START_APP(app); }

    void atAPhoneWidth() { checkADrug(400, QStringLiteral("ddi_400")); }
    void atADesktopWidth() { checkADrug(1200, QStringLiteral("ddi_1200")); }
};

ZQV_APP_SESSION_MAIN(DdiClickThroughTest)

#include "ddi_click_through_test.moc"
