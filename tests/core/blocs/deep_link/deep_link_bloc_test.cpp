/*
 * Drives the deep link holder with a fake link source and compares the states it emits, written
 * out with their values. A link can reach the holder in two ways: as the opening link, read once
 * DeepLinkStarted is added, or through linkReceived while the program runs. The fake can hold the
 * opening link back, so a test decides which of the two arrives first. Posted events have to be
 * sent after a link is given, and the fake's send and release do that themselves.
 */
#include "core/blocs/deep_link/deep_link_bloc.h"
#include "core/blocs/holder_ptr.h"
#include "core/services/deep_link_source.h"
#include "support/deep_link_values.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <qcoro/qcorosignal.h>

using namespace zqv;
using zqv::test::withValues;

namespace {

// Reads as uid 42 and token tok, the values in resetState; otherReset differs in both parts, so
// its state cannot equal this one.
const QString reset = QStringLiteral("https://api.corvantis.example/reset-password/42/tok/");
const QString otherReset = QStringLiteral("https://api.corvantis.example/reset-password/43/new/");
const QString confirm
    = QStringLiteral("https://api.corvantis.example/api/v1/accounts/confirm-email/KEY/");

// A link facility whose opening link can be held back until the test releases it.
class HeldLinkSource : public DeepLinkSource {
    Q_OBJECT

public:
    std::optional<QString> opening;
    bool held = false;

    // The opening link is read after the wait, not before it, so a test may still set it between
    // start and release.
    QCoro::Task<std::optional<QString>> initialLink() override
    {
        if (held)
            co_await qCoro(this, &HeldLinkSource::released);
        co_return opening;
    }
    // Wakes a waiting initialLink. The signal is not remembered: released before anyone waits, it
    // has no effect on a later wait.
    void release()
    {
        Q_EMIT released();
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
    }
    void send(const QString& link)
    {
        Q_EMIT linkReceived(link);
        QCoreApplication::sendPostedEvents();
    }

Q_SIGNALS:
    void released();
};

// Member order matters: the source is built before the holder that points to it, and the
// subscription goes first on destruction, while the list it appends to still exists. The callback
// captures this, so a Fixture must stay where it was built.
struct Fixture {
    HeldLinkSource source;
    // The host is given in capitals while the links use small letters, so each accepted link also
    // shows that case is ignored.
    HolderPtr<DeepLinkBloc> bloc = own(new DeepLinkBloc(&source, { "API.corvantis.example" }));
    QStringList seen; // the emitted states with their values
    Subscription subscription
        = bloc->listen([this](const DeepLinkState& s) { seen.append(withValues(s)); });
};

const QString resetState
    = QStringLiteral("DeepLinkState.forgotPasswordRequested(token: tok, uid: 42)");
const QString confirmState = QStringLiteral("DeepLinkState.emailConfirmationRequested(token: KEY)");

} // namespace

class DeepLinkBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theOpeningLinkIsReadOnStart_data()
    {
        QTest::addColumn<QString>("opening"); // empty: none
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("reset") << reset << QStringList { resetState };
        QTest::newRow("confirm") << confirm << QStringList { confirmState };
        QTest::newRow("none") << QString() << QStringList();
        QTest::newRow("not a URI") << QStringLiteral("https://exa mple.com/%") << QStringList();
        QTest::newRow("foreign") << QStringLiteral("https://evil.example/reset-password/1/t/")
                                 << QStringList();
    }

    void theOpeningLinkIsReadOnStart()
    {
        QFETCH(QString, opening);
        QFETCH(QStringList, seen);
        Fixture f;
        // An empty column leaves the optional unset, which means no opening link, rather than an
        // opening link with empty text.
        if (!opening.isEmpty())
            f.source.opening = opening;
        f.bloc->add(DeepLinkStarted {});
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.seen, seen);
    }

    void receivedLinksReplaceThePendingOne()
    {
        Fixture f;
        f.bloc->add(DeepLinkStarted {});
        f.source.send(reset);
        f.source.send(reset); // the same state again is not emitted
        f.source.send(QStringLiteral("::not a link::"));
        f.source.send(otherReset);
        f.source.send(confirm);
        // Five links give three states: the repeated reset equals the current state, and the
        // unreadable text leaves the pending request in place.
        QCOMPARE(f.seen,
            (QStringList { resetState, "DeepLinkState.forgotPasswordRequested(token: new, uid: 43)",
                confirmState }));
        f.bloc->add(DeepLinkResolved {});
        QCOMPARE(f.seen.last(), "DeepLinkState.initial()");
        QVERIFY(std::holds_alternative<DeepLinkInitial>(f.bloc->state()));
    }

    // The holder keeps taking received links while its start is suspended. The late opening link
    // is then emitted as well and becomes the current state.
    void aReceivedLinkMayOvertakeTheOpeningOne()
    {
        Fixture f;
        f.source.opening = reset;
        f.source.held = true;
        f.bloc->add(DeepLinkStarted {});
        f.source.send(confirm);
        QCOMPARE(f.seen, QStringList { confirmState });
        f.source.release();
        QCOMPARE(f.seen, (QStringList { confirmState, resetState }));
    }

    void closingStopsListening()
    {
        // Made on the heap and deleted last, because the suspended start still uses the source
        // after the holder's owner has let go.
        auto* source = new HeldLinkSource;
        auto owner = own(new DeepLinkBloc(source, { "api.corvantis.example" }));
        const QPointer<DeepLinkBloc> bloc = owner.get();
        QStringList seen;
        auto subscription
            = bloc->listen([&](const DeepLinkState& s) { seen.append(withValues(s)); });
        source->held = true;
        bloc->add(DeepLinkStarted {});
        // Closes the holder without destroying it yet: the QPointer stays set until the suspended
        // start has finished.
        owner.reset();
        source->send(reset);
        // Deferred deletions are asked for by type, since a plain sendPostedEvents may leave them
        // queued when no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(bloc); // its start is still waiting for the opening link
        source->opening = reset;
        source->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!bloc);
        QCOMPARE(seen, QStringList());
        delete source;
    }

    void withoutALinkFacilityStartChangesNothing()
    {
        const auto bloc = own(new DeepLinkBloc(nullptr, {}));
        bloc->add(DeepLinkStarted {});
        QVERIFY(std::holds_alternative<DeepLinkInitial>(bloc->state()));
        QCOMPARE(textOf(DeepLinkEvent(DeepLinkUriRequested { "https://x/" })),
            "DeepLinkEvent.uriRequested(uri: ***)"); // a link may carry a token
    }
};

ZQV_GUILESS_TEST_MAIN(DeepLinkBlocTest)
#include "deep_link_bloc_test.moc"
