/*
 * Tests the state holders: blocs, which turn events into states through coroutine handlers, and
 * cubits, which emit from work they launch themselves. Small holders defined here stop at a Gate,
 * so a test can look at them while work is suspended and then let it finish. The first tests cover
 * emission, ordering, failures and closing in plain C++; the later ones send events as variants
 * and reach holders through providers in QML. Deletion after close is deferred, so the lifetime
 * tests deliver those deletes by hand and watch a QPointer turn null.
 */
#include "core/blocs/bloc.h"
#include "core/blocs/bloc_provider.h"
#include "core/blocs/cubit.h"
#include "core/di/qml_holders.h"
#include "support/close_and_drain.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QTest>
#include <qcoro/qcorosignal.h>

using namespace zqv;
using zqv::test::closeAndDrain;

namespace {

/// Suspends handlers until the test opens it.
class Gate : public QObject {
    Q_OBJECT
public:
    /// Resumes the waiting coroutines (their resumption is delivered as a posted event).
    void open()
    {
        Q_EMIT opened();
        // A resumption may post further work (events added by listeners).
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
    }
Q_SIGNALS:
    void opened();
};

// The defaulted equality is what makes two states equal when a repeated emission is dropped. The
// fields table ties the name "value" to the member, and the same name is the key in the map that
// stateValue gives.
struct CounterState {
    qint64 value = 0;
    bool operator==(const CounterState&) const = default;
    static constexpr const char* typeName = "CounterState";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("value", nullptr, &CounterState::value) };
        return table;
    }
};

// Goes inside an event struct and gives it equality and its names. The case name is the text that
// send receives, so "bump" selects Bump; the sum name is the same for all the events here.
#define ZQV_EVENT_CASE(Name, case_)                                                                \
    bool operator==(const Name&) const = default;                                                  \
    static constexpr const char* typeName = #Name;                                                 \
    static constexpr const char* sumName = "CounterEvent";                                         \
    static constexpr const char* caseName = case_;

struct Set {
    qint64 value = 0;
    ZQV_EVENT_CASE(Set, "set")
    static const auto& fields()
    {
        static const auto table = std::tuple { field("value", nullptr, &Set::value) };
        return table;
    }
};
struct Bump {
    qint64 by = 0;
    ZQV_EVENT_CASE(Bump, "bump")
    static const auto& fields()
    {
        // The field name is the key looked up in the arguments of send: { by: 4 } becomes Bump { 4
        // }.
        static const auto table = std::tuple { field("by", nullptr, &Bump::by) };
        return table;
    }
};
// An event whose handler stays suspended until the gate opens; failAfterwards makes it throw at
// that point instead of emitting.
struct Hold {
    QString tag;
    bool failAfterwards = false;
    ZQV_EVENT_CASE(Hold, "hold")
    static const auto& fields()
    {
        // Only the flag has a default. A field without one must be present, as the "missing field"
        // row shows for Bump.
        static const auto table = std::tuple { field("tag", nullptr, &Hold::tag),
            field("failAfterwards", nullptr, &Hold::failAfterwards).defaultsTo(false) };
        return table;
    }
};
// Carries nothing, so its field table is an empty tuple; its handler fails before any wait.
struct Boom {
    ZQV_EVENT_CASE(Boom, "boom")
    static const auto& fields()
    {
        static const auto table = std::tuple {};
        return table;
    }
};
// Leaves a trace in the log without touching the state, which shows when an event was handled.
struct Mark {
    QString tag;
    ZQV_EVENT_CASE(Mark, "mark")
    static const auto& fields()
    {
        static const auto table = std::tuple { field("tag", nullptr, &Mark::tag) };
        return table;
    }
};
using CounterEvent = std::variant<Set, Bump, Hold, Boom, Mark>;

// Has one handler for each kind of event. The log records the order in which they ran, and the
// gate decides when a Hold goes on.
class CounterBloc : public Bloc<CounterEvent, CounterState> {
    Q_OBJECT
public:
    CounterBloc()
        : Bloc(CounterState {})
    {
        on<Set>([this](Set e) -> QCoro::Task<void> {
            emit({ e.value });
            co_return;
        });
        // A handler may also take the state as it was when it started. The log entry comes after
        // the emission on purpose: a listener's event handled inside emit would be logged ahead of
        // it.
        on<Bump>([this](Bump e, CounterState seen) -> QCoro::Task<void> {
            emit({ seen.value + e.by });
            log << QStringLiteral("bump %1").arg(e.by);
            co_return;
        });
        // Both parameters are taken by value, so they live in the coroutine's frame and are still
        // valid after the wait.
        on<Hold>([this](Hold e, CounterState seen) -> QCoro::Task<void> {
            log << QStringLiteral("hold %1 from %2").arg(e.tag).arg(seen.value);
            co_await qCoro(&gate, &Gate::opened);
            if (e.failAfterwards)
                throw std::runtime_error("late failure");
            // Builds on the state seen at the start: a Hold that began at 5 emits 105, whatever
            // has been emitted since.
            emit({ seen.value + 100 });
            log << QStringLiteral("hold %1 done").arg(e.tag);
        });
        on<Boom>([](Boom) -> QCoro::Task<void> {
            throw std::runtime_error("early failure");
            // Never reached, but it makes the lambda a coroutine. Without it the exception would
            // leave the call itself instead of being held in the task.
            co_return;
        });
        on<Mark>([this](Mark e) -> QCoro::Task<void> {
            log << QStringLiteral("mark %1").arg(e.tag);
            co_return;
        });
    }

    Gate gate;
    QStringList log;
};

/// Follows another holder's states, as a list follows its search term.
class FollowerBloc : public Bloc<CounterEvent, CounterState> {
    Q_OBJECT
public:
    // The source is used only here and no pointer to it is stored, so it may go before the
    // follower does.
    explicit FollowerBloc(CounterBloc* source)
        : Bloc(CounterState {})
    {
        on<Set>([this](Set e) -> QCoro::Task<void> {
            emit({ e.value });
            co_return;
        });
        // The callback captures this, so the subscription must not outlast the follower; keep ties
        // it to the holder. A source state of 2 arrives here as Set { 20 }.
        keep(source->listen([this](const CounterState& s) { add(Set { s.value * 10 }); }));
    }
};

class WaitingCubit : public Cubit<CounterState> {
    Q_OBJECT
public:
    WaitingCubit()
        : Cubit(CounterState {})
    {
    }
    void setLater(qint64 value)
    {
        // The captures belong to the lambda object and not to the coroutine's frame, so they can
        // be read after the wait only while that object is kept.
        launch([this, value]() -> QCoro::Task<void> {
            co_await qCoro(&gate, &Gate::opened);
            emit({ value });
        });
    }
    Gate gate;
};

// QML's locator for the test's life, whose one holder is a CounterBloc; `made` is the last
// one it made.
struct Factory {
    // The registered function and the global locator both point into this object, so it has to
    // stay in place while QML can still look up a holder.
    Factory()
    {
        registerHolderFactory<CounterBloc>(locator, [this](ServiceLocator&) {
            made = new CounterBloc;
            // The holder's ownership goes to the caller. The QPointer only watches, and turns null
            // once the holder is deleted.
            return own(made.data());
        });
        QmlHolders::useLocator(&locator);
    }
    // The destructor's body runs before the members are destroyed, so QML lets go of the locator
    // while it still exists.
    ~Factory() { QmlHolders::useLocator(nullptr); }
    ServiceLocator locator;
    QPointer<CounterBloc> made;
};

// Carries out pending deleteLater calls at once, without an event loop, so that a test can check
// right afterwards whether a holder is gone.
void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Reported {
    QString holder;
    QString message;
};

} // namespace

class BlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test, also a failed one, so a reporter that refers to a test's local list
    // does not stay installed.
    void cleanup() { BlocBase::setExceptionReporter({}); }

    // The checks follow add directly, with no event loop between, so they also need a handler that
    // never waits to finish inside add.
    void firstEmitPassesThenEqualStatesAreDropped()
    {
        auto bloc = own(new CounterBloc);
        int changes = 0;
        connect(bloc.get(), &BlocBase::stateChanged, [&] { ++changes; });
        bloc->add(Set { 0 }); // equal to the initial state, but the first emission
        QCOMPARE(changes, 1);
        bloc->add(Set { 0 });
        QCOMPARE(changes, 1);
        // The first 3 differs from the current 0 and counts, the second is dropped: four events
        // give two changes.
        bloc->add(Set { 3 });
        bloc->add(Set { 3 });
        QCOMPARE(changes, 2);
        QCOMPARE(bloc->state().value, 3);
        closeAndDrain(bloc);
    }

    void handlersRunConcurrentlyInArrivalOrderFromTheirStartState()
    {
        auto bloc = own(new CounterBloc);
        bloc->add(Hold { QStringLiteral("a") });
        bloc->add(Bump { 5 });
        bloc->add(Hold { QStringLiteral("b") });
        // Both holds wait while the bump in between has already finished.
        QCOMPARE(bloc->log, (QStringList { "hold a from 0", "bump 5", "hold b from 5" }));
        // Only suspended handlers are left to count: the two holds, as the bump ended within its
        // add.
        QCOMPARE(bloc->runningCount(), 2);
        QCOMPARE(bloc->state().value, 5);
        bloc->gate.open();
        // Each hold builds on the state it saw at its start, not on the current one.
        QCOMPARE(bloc->log.mid(3), (QStringList { "hold a done", "hold b done" }));
        // Hold a emits 0 + 100 = 100, then hold b emits 5 + 100 = 105. The last emission stands,
        // and nothing is summed across the two.
        QCOMPARE(bloc->state().value, 105);
        QCOMPARE(bloc->runningCount(), 0);
        closeAndDrain(bloc);
    }

    void listenerThatAddsAnEventDoesNotReenterTheHandler()
    {
        auto bloc = own(new CounterBloc);
        // The lambda holds the bare pointer and leaves ownership with the test; naming the bloc as
        // context ends the connection with it.
        connect(bloc.get(), &BlocBase::stateChanged, bloc.get(), [bloc = bloc.get()] {
            if (bloc->state().value == 1)
                bloc->add(Mark { QStringLiteral("from listener") });
        });
        bloc->add(Bump { 1 });
        // Bump logs after it emits, so a nested run of Mark would put "mark from listener" first.
        QCOMPARE(bloc->log, (QStringList { "bump 1", "mark from listener" }));

        // Also when the emission happens after a resumption.
        bloc->log.clear();
        auto other = own(new CounterBloc);
        const auto subscription = other->listen([other = other.get()](const CounterState& s) {
            if (s.value == 100)
                other->add(Mark { QStringLiteral("late") });
        });
        other->add(Hold { QStringLiteral("x") });
        other->gate.open();
        // The listener sees 100 while the hold is still inside emit, yet the mark is logged only
        // after "hold x done".
        QCOMPARE(other->log, (QStringList { "hold x from 0", "hold x done", "mark late" }));
        closeAndDrain(bloc, other);
    }

    void nothingIsEmittedOrHandledAfterClose()
    {
        // A bare pointer, because close is what brings about the deletion here.
        auto* bloc = new CounterBloc;
        QPointer<CounterBloc> alive = bloc;
        int changes = 0;
        connect(bloc, &BlocBase::stateChanged, [&] { ++changes; });
        // The signal and the subscription raise the same counter, so a final 0 shows that both
        // stayed silent.
        const auto subscription = bloc->listen([&](const CounterState&) { ++changes; });
        bloc->add(Hold { QStringLiteral("a") });
        bloc->close();
        // The holder still exists at this point, but a closed one ignores the event: no "bump 1"
        // reaches the log.
        bloc->add(Bump { 1 });
        QCOMPARE(bloc->log, QStringList { "hold a from 0" });
        deliverDeferredDeletes();
        QVERIFY(alive); // its handler still waits
        bloc->gate.open(); // resumes, finishes, emits nothing, and the holder goes
        QCOMPARE(changes, 0);
        deliverDeferredDeletes();
        QVERIFY(!alive);
    }

    void closingAnIdleHolderDeletesIt()
    {
        QPointer<CounterBloc> alive = new CounterBloc;
        alive->close();
        // A second close must do no harm. The object is still there, since its deletion waits for
        // the deferred deletes.
        alive->close();
        deliverDeferredDeletes();
        QVERIFY(!alive);
    }

    void escapedExceptionsAreReportedAndTheHolderGoesOn()
    {
        QList<Reported> reported;
        // The exception arrives as a pointer and has to be thrown again to read its message.
        BlocBase::setExceptionReporter([&](const QString& holder, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                reported.append({ holder, QString::fromUtf8(e.what()) });
            }
        });
        auto bloc = own(new CounterBloc);
        bloc->add(Boom {});
        // With the flag set the handler throws after its wait, so this failure comes out of a
        // resumption and not out of add.
        bloc->add(Hold { QStringLiteral("a"), true });
        bloc->gate.open();
        bloc->add(Bump { 2 });
        QCOMPARE(reported.size(), 2);
        QCOMPARE(reported[0].holder, QStringLiteral("CounterBloc"));
        QCOMPARE(reported[0].message, QStringLiteral("early failure"));
        QCOMPARE(reported[1].message, QStringLiteral("late failure"));
        // The hold throws before it emits, so its 100 never appears and the bump builds on 0.
        // Failed handlers also leave the running count.
        QCOMPARE(bloc->state().value, 2);
        QCOMPARE(bloc->runningCount(), 0);
        closeAndDrain(bloc);
    }

    void followerStopsListeningWhenClosed()
    {
        auto* source = new CounterBloc;
        // Both holders are bare pointers, so that each test decides in which order they are closed
        // and deleted.
        auto* follower = new FollowerBloc(source);
        QPointer<FollowerBloc> followerAlive = follower;
        source->add(Set { 2 });
        QCOMPARE(follower->state().value, 20);
        follower->close();
        deliverDeferredDeletes();
        QVERIFY(!followerAlive);
        source->add(Set { 3 }); // would touch the deleted follower if still subscribed
        QCOMPARE(source->state().value, 3);
        source->close();
        deliverDeferredDeletes();
    }

    // Has no checks of its own: it passes when closing the follower after its source is gone does
    // no harm. The source is idle, so the deferred deletes remove it at once.
    void sourceClosedBeforeItsFollower()
    {
        auto* source = new CounterBloc;
        auto* follower = new FollowerBloc(source);
        source->close();
        deliverDeferredDeletes();
        follower->close(); // cancels a subscription whose stream is gone
        deliverDeferredDeletes();
    }

    void cubitWorkKeepsTheHolderAlive()
    {
        auto* cubit = new WaitingCubit;
        QPointer<WaitingCubit> alive = cubit;
        // Launched work holds back the deletion just as a waiting event handler does. The gate is
        // a member of the cubit, so opening it below depends on that.
        cubit->setLater(7);
        cubit->close();
        deliverDeferredDeletes();
        QVERIFY(alive);
        int changes = 0;
        connect(cubit, &BlocBase::stateChanged, [&] { ++changes; });
        cubit->gate.open();
        QCOMPARE(changes, 0); // closed: nothing emitted
        deliverDeferredDeletes();
        QVERIFY(!alive);
    }

    void eventsFromVariants_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<bool>("accepted");
        // The rows write 4LL because the type of a value must match its column exactly; a plain
        // int would not fit qint64.
        QTest::addColumn<qint64>("value");

        // A number is taken when it is whole, also as a double; a fraction or a text is refused. A
        // refused event leaves the state at its initial 0, hence the 0 in those rows.
        QTest::newRow("whole number") << "bump" << QVariantMap { { "by", 4 } } << true << 4LL;
        QTest::newRow("whole double") << "bump" << QVariantMap { { "by", 4.0 } } << true << 4LL;
        QTest::newRow("fraction") << "bump" << QVariantMap { { "by", 4.5 } } << false << 0LL;
        QTest::newRow("text for a number")
            << "bump" << QVariantMap { { "by", "4" } } << false << 0LL;
        QTest::newRow("missing field") << "bump" << QVariantMap {} << false << 0LL;
        QTest::newRow("unknown case") << "jump" << QVariantMap { { "by", 4 } } << false << 0LL;
        QTest::newRow("extra keys ignored")
            << "set" << QVariantMap { { "value", 9 }, { "noise", true } } << true << 9LL;
    }

    void eventsFromVariants()
    {
        QFETCH(QString, caseName);
        QFETCH(QVariantMap, args);
        QFETCH(bool, accepted);
        QFETCH(qint64, value);
        auto bloc = own(new CounterBloc);
        // send finds the event by its case name, fills its fields from the map and tells whether
        // that worked.
        QCOMPARE(bloc->send(caseName, args), accepted);
        QCOMPARE(bloc->state().value, value);
        // The same value read through the map form of the state, under the key from the fields
        // table.
        QCOMPARE(bloc->stateValue().toMap().value("value").toLongLong(), value);
        closeAndDrain(bloc);
    }

    void qmlReadsStatesAndSendsEventsThroughTheNearestProvider()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Must be in place before the component is created, since the consumer's binding looks for
        // the holder during creation.
        Factory factory;
        QQmlComponent component(&engine);
        // The consumer sits inside a provider of another type, so the lookup has to pass that one
        // by and reach the outer one. The -1 tells "no holder found" from the initial value 0.
        component.setData(R"(
            import QtQuick
            import Zqv
            Item {
                property alias shown: outer.visible
                BlocProvider {
                    id: outer
                    type: "CounterBloc"
                    Item {
                        BlocProvider {
                            objectName: "unrelated"
                            type: "SomethingElse"
                            Item {
                                objectName: "consumer"
                                readonly property var holder: BlocProvider.of("CounterBloc")
                                readonly property var value: holder ? holder.state.value : -1
                                function bump(by) { return holder.send("bump", {by: by}) }
                            }
                        }
                    }
                }
            }
        )",
            QUrl(QStringLiteral("qrc:/bloc_test.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* consumer = root->findChild<QObject*>(QStringLiteral("consumer"));
        QVERIFY(consumer);
        QVERIFY(factory.made);
        QCOMPARE(consumer->property("value").toLongLong(), 0);

        QVariant accepted;
        // A function declared in QML without types takes and returns QVariant, so the argument and
        // the result are wrapped as such.
        QMetaObject::invokeMethod(
            consumer, "bump", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, 3));
        QVERIFY(accepted.toBool());
        QCOMPARE(factory.made->state().value, 3);
        // The consumer's binding has followed the new state by itself, from 0 to 3.
        QCOMPARE(consumer->property("value").toLongLong(), 3);

        // The provider closes the holder it made when it leaves the tree.
        QPointer<CounterBloc> made = factory.made;
        // A waiting handler keeps the holder in existence after the tree is gone, so that its
        // closed flag can still be read.
        made->add(Hold { QStringLiteral("a") });
        root.reset();
        QVERIFY(made && made->isClosed());
        deliverDeferredDeletes();
        QVERIFY(made); // still waiting in its handler
        made->gate.open();
        deliverDeferredDeletes();
        QVERIFY(!made);
    }

    void lazyProvidersCreateAtFirstLookup()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        Factory factory;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Zqv
            BlocProvider {
                type: "CounterBloc"
            }
        )",
            QUrl(QStringLiteral("qrc:/bloc_lazy_test.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // Creating the tree alone makes no holder; the find below does.
        QVERIFY(!factory.made);
        auto* provider = qobject_cast<BlocProvider*>(root.get());
        BlocBase* found = BlocProvider::find(provider, QStringLiteral("CounterBloc"));
        QVERIFY(factory.made);
        QCOMPARE(found, factory.made.data());
        // A lookup by the name of a base class finds the same holder, while an unknown name gives
        // null.
        QCOMPARE(BlocProvider::find(provider, QStringLiteral("BlocBase")), factory.made.data());
        QCOMPARE(BlocProvider::find(provider, QStringLiteral("Missing")), nullptr);
        root.reset();
        deliverDeferredDeletes();
        QVERIFY(!factory.made);

        // With lazy off the holder is made during creation, before anything has asked for it.
        QQmlComponent eager(&engine);
        eager.setData(R"(
            import QtQuick
            import Zqv
            BlocProvider { lazy: false; type: "CounterBloc" }
        )",
            QUrl(QStringLiteral("qrc:/bloc_eager_test.qml")));
        root.reset(eager.create());
        QVERIFY2(root, qPrintable(eager.errorString()));
        QVERIFY(factory.made);
        root.reset();
        deliverDeferredDeletes();
        QVERIFY(!factory.made);
    }

    // A child's lookup can make the holder while the tree is being built, before the
    // provider's own plain bindings have run: the declared args reach the factory all the same.
    void lookupDuringCreationPassesTheDeclaredArgs()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        ServiceLocator locator;
        QVariantList received;
        // The parameter types are part of the registration: the QML int 7 reaches the factory as a
        // qint64.
        registerHolderFactoryParam<CounterBloc, qint64, bool>(
            locator, [&received](ServiceLocator&, qint64 start, bool flag) {
                received = { start, flag };
                return own(new CounterBloc);
            });
        QmlHolders::useLocator(&locator);
        // The locator is local, so QML must drop it even when a failed check returns early. The
        // guard is declared after the locator and therefore runs before it is destroyed.
        auto restore = qScopeGuard([] { QmlHolders::useLocator(nullptr); });
        QQmlComponent component(&engine);
        // The args depend on another property of the provider, so their binding has to be
        // evaluated for 7 to arrive. The child's own binding asks for the holder as the tree is
        // built.
        component.setData(R"(
            import QtQuick
            import Zqv
            BlocProvider {
                property int start: 7
                type: "CounterBloc"
                args: [start, true]
                Item {
                    objectName: "reader"
                    property var holder: BlocProvider.of("CounterBloc")
                }
            }
        )",
            QUrl(QStringLiteral("qrc:/bloc_args_test.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // Had the lookup used args before their binding ran, the factory would not have been given
        // 7 and true.
        QCOMPARE(received, (QVariantList { qint64(7), true }));
        auto* reader = root->findChild<QObject*>(QStringLiteral("reader"));
        QVERIFY(reader->property("holder").value<QObject*>());
        root.reset();
        deliverDeferredDeletes();
    }
};

ZQV_TEST_MAIN(BlocTest)
#include "bloc_test.moc"
