/*
 * Runs the list and state builders in a real window against small holders whose answers the tests
 * control. load() wraps a piece of QML in a provider that hands the holder down; the tests then
 * add events to the holder, or act on the view, and look for named items to see what is drawn. The
 * engine, the window and the list holder are shared by the helpers and torn down in a fixed order
 * after each test. The session holder has three states, so that changes into, within and outside
 * one case can be told apart.
 */
#include "core/blocs/bloc_provider.h"
#include "core/blocs/holder_ptr.h"
#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <qcoro/qcorosignal.h>

using namespace zqv;

namespace {

// The smallest item the paginated list can carry: its id is also its position in the whole list.
// The field table is built on the first call and handed out by reference after that.
struct Row {
    qint64 id = 0;
    bool operator==(const Row&) const = default;
    static constexpr const char* typeName = "Row";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("id", "id", &Row::id) };
        return table;
    }
};

// A signal that a coroutine can wait on. Nothing is remembered: open() wakes only those already
// waiting, so a test has to make the request before it opens the gate.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

/// Rows 0..total-1, `pageSize` to a page; with `held` the answers wait for release().
class RowsListBloc : public PaginatedListBloc<Row> {
    Q_OBJECT
public:
    using PaginatedListBloc::PaginatedListBloc;

    QCoro::Task<PaginatedResult<Row>> getPage(QString, qint64 page) override
    {
        // Counted before the wait, so a held request already shows as asked for.
        ++calls;
        if (held)
            co_await qCoro(&gate, &Gate::opened);
        PaginatedResult<Row> result { {}, total };
        // Pages count from 1. With 60 rows and 25 to a page, page 3 runs from 50 up to qMin(75,
        // 60), which gives the ten rows 50 to 59. A page past the end, or a total of 0, gives no
        // rows but still reports the total.
        for (qint64 n = (page - 1) * pageSize; n < qMin(page * pageSize, total); ++n)
            result.results.append(Row { n });
        co_return result;
    }

    qint64 total = 60;
    qint64 pageSize = 25;
    // To be set before the request is made, since getPage() looks at it only once.
    bool held = false;
    int calls = 0;
    Gate gate;
};

// A holder with a sum state, as the authentication state is.
struct SignedOut {
    bool operator==(const SignedOut&) const = default;
    static constexpr const char* typeName = "SignedOut";
    static constexpr const char* sumName = "SessionState";
    static constexpr const char* caseName = "signedOut";
    static const auto& fields()
    {
        // A case without data: the empty table still has to be there, as the other cases have one.
        static const auto table = std::tuple {};
        return table;
    }
};
struct SignedIn {
    QString name;
    // Lets two signed-in states differ while the name stays the same, which is what the buildWhen
    // test needs.
    qint64 visits = 0;
    bool operator==(const SignedIn&) const = default;
    static constexpr const char* typeName = "SignedIn";
    static constexpr const char* sumName = "SessionState";
    static constexpr const char* caseName = "signedIn";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("name", nullptr, &SignedIn::name),
            field("visits", nullptr, &SignedIn::visits) };
        return table;
    }
};
// A second state besides SignedOut that is not the drawn case, so that a change between two such
// states can be tested.
struct Locked {
    bool operator==(const Locked&) const = default;
    static constexpr const char* typeName = "Locked";
    static constexpr const char* sumName = "SessionState";
    static constexpr const char* caseName = "locked";
    static const auto& fields()
    {
        static const auto table = std::tuple {};
        return table;
    }
};
using SessionState = std::variant<SignedOut, SignedIn, Locked>;
// Carries the whole next state, so one event type is enough to bring the holder into any of the
// three.
struct Change {
    SessionState to;
    bool operator==(const Change&) const = default;
    static constexpr const char* typeName = "Change";
    static constexpr const char* sumName = "SessionEvent";
    static constexpr const char* caseName = "change";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("to", nullptr, &Change::to) };
        return table;
    }
};

class SessionBloc : public Bloc<std::variant<Change>, SessionState> {
    Q_OBJECT
public:
    SessionBloc()
        : Bloc(SignedOut {})
    {
        // The handler has no point where it waits, so the tests can compare the view right after
        // add(). `emit` is the holder's own method here; were Qt's empty macro of that name
        // defined, the line would shrink to a bare (c.to) and do nothing, hence Q_EMIT in Gate.
        on<Change>([this](Change c) -> QCoro::Task<void> {
            emit(c.to);
            co_return;
        });
    }
};

// Delivers queued events without waiting for timers or window system input. The further rounds
// give a turn to work that an earlier round has queued.
void settle()
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents();
}

// Finds shown items only: isVisible() is also false when a parent is hidden. A null result
// therefore means "not on show", not "never created".
QQuickItem* findNamed(QQuickItem* root, const char* name)
{
    if (root->objectName() == QLatin1String(name) && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findNamed(child, name))
            return found;
    return nullptr;
}

// Counts hidden items too, unlike findNamed(), so a count of 0 proves that no such item exists
// below the root at all.
int countNamed(QQuickItem* root, const char* name)
{
    int n = root->objectName() == QLatin1String(name) ? 1 : 0;
    for (QQuickItem* child : root->childItems())
        n += countNamed(child, name);
    return n;
}

} // namespace

class BlocBuildersTest : public QObject {
    Q_OBJECT

private:
    /// A scene with `holder` handed down by a provider and `body` inside it.
    QQuickItem* load(BlocBase* holder, const QByteArray& body)
    {
        // Each call builds a new engine, so a test that loads twice does not reuse the first
        // scene's context.
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Has to be set before create(), which evaluates `bloc: holder`. The engine does not own
        // the holder here; the caller keeps it alive.
        engine->rootContext()->setContextProperty(QStringLiteral("holder"), holder);
        QQmlComponent component(engine.get());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zqv\n"
                          "BlocProvider { anchors.fill: parent; bloc: holder\n"
                + body + "\n}",
            QUrl(QStringLiteral("qrc:/bloc_builders_test.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        // Null when the QML has an error, and also when its root is not an item; the errors are
        // printed, as the caller only sees a null.
        if (!item) {
            qWarning() << component.errorString();
            return nullptr;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 600);
        // The window's content owns the scene, so that it goes with the window.
        item->setParent(window->contentItem());
        // The parent set before settles who deletes the item; this visual parent is what puts it
        // on the screen and gives `anchors.fill: parent` something to fill.
        item->setParentItem(window->contentItem());
        window->show();
        return item;
    }

    // Null while the builder is hidden; only to be called after load(), since it needs the window.
    QQuickItem* builder() { return findNamed(window->contentItem(), "builder"); }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    HolderPtr<RowsListBloc> list;

    // Rows are 40 high, so a page of 25 takes 1000 and overflows the window's 600. That keeps the
    // loader row out of view until a test scrolls to it.
    static constexpr const char* listBody = R"(
        PaginatedListBlocBuilder {
            objectName: "builder"
            anchors.fill: parent
            emptyKey: "Products were not found"
            itemBuilder: Label {
                required property var item
                required property int index
                objectName: "row"
                height: 40
                text: "row " + item.id
            }
        })";

private Q_SLOTS:
    // The second argument is the showResultsWhenFilterEmpty flag that the refresh test varies. A
    // new holder for each test also starts the call count at 0.
    void init() { list = own(new RowsListBloc(nullptr, true)); }

    // The window takes the scene with it, then the engine goes, and the holder last, because the
    // bindings refer to it until then. Deferred deletes are sent by type, since they otherwise
    // wait for control to return to an event loop.
    void cleanup()
    {
        window.reset();
        engine.reset();
        list.reset();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void initialStateShowsInitialOrThePlaceholder()
    {
        // No event has been added, so the holder is still in its first state.
        QVERIFY(load(list.get(), listBody));
        QTRY_VERIFY(findNamed(window->contentItem(), "initialText"));
        QCOMPARE(findNamed(window->contentItem(), "initialText")->property("text").toString(),
            QStringLiteral("Initial"));

        QVERIFY(load(list.get(), R"(
            PaginatedListBlocBuilder {
                anchors.fill: parent
                placeholder: Label { objectName: "prompt"; text: "Type to search" }
            })"));
        QTRY_VERIFY(findNamed(window->contentItem(), "prompt"));
        QVERIFY(!findNamed(window->contentItem(), "initialText"));
    }

    void scrollingToTheLoaderRowAsksForTheNextPage()
    {
        QVERIFY(load(list.get(), listBody));
        list->add(PaginatedListRefreshRequested<Row> {});
        QTRY_VERIFY(findNamed(window->contentItem(), "pagedList"));
        auto* view = findNamed(window->contentItem(), "pagedList");
        // 25 rows and the loader row.
        QCOMPARE(view->property("count").toInt(), 26);
        QCOMPARE(list->calls, 1); // the loader row is out of view: nothing asked yet

        // Scrolling is the only trigger used here: once the loader row comes into view, the second
        // page is asked for without an event from the test.
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        QTRY_COMPARE(list->calls, 2);
        // Two pages of 25 and the loader row again.
        QTRY_COMPARE(view->property("count").toInt(), 51);
        QCOMPARE(list->page(), 2);

        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        QTRY_COMPARE(list->page(), 3);
        QTRY_COMPARE(view->property("count").toInt(), 60); // no loader row any more
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        settle();
        QCOMPARE(countNamed(view, "loaderRow"), 0);
        // 60 rows are 25, 25 and 10, so three requests; scrolling to the end of a complete list
        // must not make a fourth.
        QCOMPARE(list->calls, 3);
        QVERIFY(findNamed(view, "row"));
    }

    void fullListHasNoLoaderRow()
    {
        // Fewer rows than one page holds, so the first answer is already complete.
        list->total = 3;
        QVERIFY(load(list.get(), listBody));
        list->add(PaginatedListRefreshRequested<Row> {});
        QTRY_VERIFY(findNamed(window->contentItem(), "pagedList"));
        auto* view = findNamed(window->contentItem(), "pagedList");
        QTRY_COMPARE(countNamed(view, "row"), 3);
        settle();
        QCOMPARE(countNamed(view, "loaderRow"), 0);
        QCOMPARE(list->calls, 1);
    }

    void emptyListShowsItsTextAndCanStillBeRefreshed()
    {
        list->total = 0;
        QVERIFY(load(list.get(), listBody));
        list->add(PaginatedListRefreshRequested<Row> {});
        QTRY_VERIFY(findNamed(window->contentItem(), "emptyScrollableLabel"));
        auto* empty = findNamed(window->contentItem(), "emptyScrollableLabel");
        QCOMPARE(empty->property("text").toString(), QStringLiteral("Products were not found"));

        // Drag it down past the threshold, as a pull-to-refresh.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QPoint start(200, 100);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
        // Thirty small moves with a pause between them, so that the view sees a drag going on and
        // not a single jump.
        for (int dy = 10; dy <= 300; dy += 10)
            QTest::mouseMove(window.get(), start + QPoint(0, dy), 10);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, start + QPoint(0, 300), 10);
        // The first call came from the event, the second can only come from the drag.
        QTRY_COMPARE(list->calls, 2);
    }

    void refreshSpinsUntilTheListSettles_data()
    {
        QTest::addColumn<bool>("showResultsWhenFilterEmpty");
        QTest::newRow("through loading to loaded") << true;
        QTest::newRow("ends in the same initial state") << false;
    }

    void refreshSpinsUntilTheListSettles()
    {
        QFETCH(bool, showResultsWhenFilterEmpty);
        // Replaces the holder from init(), as the flag is given at construction.
        list = own(new RowsListBloc(nullptr, showResultsWhenFilterEmpty));
        // Set before the refresh, so that the loading state lasts long enough to be looked at.
        list->held = true;
        QVERIFY(load(list.get(), listBody));
        QTRY_VERIFY(builder());
        QMetaObject::invokeMethod(builder(), "refresh");
        // With the flag off, the refresh ends in the initial state it began in, so there is no new
        // state to stop the spinner. It must have stopped by the time the call returns, which is
        // why only the last check applies to that row.
        if (showResultsWhenFilterEmpty) {
            QVERIFY(builder()->property("refreshing").toBool());
            QCOMPARE(list->stateCase(), QStringLiteral("loading"));
            list->gate.open();
            settle();
            QCOMPARE(list->stateCase(), QStringLiteral("loaded"));
        }
        QVERIFY(!builder()->property("refreshing").toBool());
    }

    void singleStateBuilderDrawsOneCase()
    {
        const auto session = own(new SessionBloc);
        QVERIFY(load(session.get(), R"(
            SingleStateBuilder {
                objectName: "builder"
                anchors.fill: parent
                blocType: "SessionBloc"
                caseName: "signedIn"
                buildWhen: (previous, current) => previous.name !== current.name
                builder: Label {
                    required property var blocState
                    objectName: "signedIn"
                    text: blocState.name + " " + blocState.visits
                }
            })"));
        QTRY_VERIFY(builder());
        // The holder starts signed out, outside the drawn case, and without an `orElse` the loader
        // stands in.
        QVERIFY(findNamed(window->contentItem(), "centeredLoader"));
        QVERIFY(!findNamed(window->contentItem(), "signedIn"));

        // Looks the label up anew each time, since a rebuild may replace it; the text is empty
        // while none is shown.
        const auto text = [&] {
            QQuickItem* label = findNamed(window->contentItem(), "signedIn");
            return label ? label->property("text").toString() : QString();
        };
        session->add(Change { SignedIn { "ann", 1 } });
        QCOMPARE(text(), QStringLiteral("ann 1"));
        QVERIFY(!findNamed(window->contentItem(), "centeredLoader"));
        session->add(Change { SignedIn { "ann", 2 } }); // buildWhen says no
        QCOMPARE(text(), QStringLiteral("ann 1"));
        // The name changes, so the view is rebuilt and takes up the new number of visits as well.
        session->add(Change { SignedIn { "bob", 3 } });
        QCOMPARE(text(), QStringLiteral("bob 3"));
        session->add(Change { SignedOut {} });
        QVERIFY(!findNamed(window->contentItem(), "signedIn"));
        QVERIFY(findNamed(window->contentItem(), "centeredLoader"));

        // The session is a local and would go before cleanup() runs, so the scene bound to it has
        // to be taken down here first.
        window.reset();
        engine.reset();
    }

    // The view outside the case follows the state when `orElse` does: each state shows its
    // own view, also between two states outside the case.
    void singleStateBuilderFollowsAnOrElseChosenByState()
    {
        const auto session = own(new SessionBloc);
        QVERIFY(load(session.get(), R"(
            SingleStateBuilder {
                id: single
                objectName: "builder"
                anchors.fill: parent
                blocType: "SessionBloc"
                caseName: "signedIn"
                orElse: single.bloc && single.bloc.state["case"] === "locked" ? lockedView : null
                builder: Label { required property var blocState; objectName: "signedIn" }
                Component { id: lockedView; Label { objectName: "locked"; text: "Locked" } }
            })"));
        QTRY_VERIFY(builder());
        // True only when the expected view is on show and the two others are not: a view fails if
        // being found and being expected disagree.
        const auto shows = [&](const char* expected) {
            for (const char* view : { "centeredLoader", "locked", "signedIn" })
                if ((findNamed(window->contentItem(), view) != nullptr)
                    != (qstrcmp(view, expected) == 0)) {
                    qWarning("expected %s, %s is %s", expected, view,
                        qstrcmp(view, expected) == 0 ? "missing" : "shown too");
                    return false;
                }
            return true;
        };
        QVERIFY(shows("centeredLoader"));
        // Goes both ways between the two states outside the case, and enters "signedIn" only from
        // Locked, so a view left over from the step before would be noticed.
        const QList<QPair<SessionState, const char*>> steps {
            { Locked {}, "locked" },
            { SignedOut {}, "centeredLoader" },
            { Locked {}, "locked" },
            { SignedIn { "ann", 1 }, "signedIn" },
            { Locked {}, "locked" },
            { SignedIn { "ann", 2 }, "signedIn" },
            { SignedOut {}, "centeredLoader" },
        };
        for (const auto& [state, view] : steps) {
            session->add(Change { state });
            // The message names the state that was just entered, since the loop runs the same
            // check for all the steps.
            QVERIFY2(shows(view), qPrintable(textOf(state)));
        }

        window.reset();
        engine.reset();
    }
};

ZQV_TEST_MAIN(BlocBuildersTest)
#include "bloc_builders_test.moc"
