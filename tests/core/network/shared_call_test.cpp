/*
 * Checks that callers who join while a call is running share that one call and its outcome,
 * whether a value or an exception. A gate keeps the started coroutine suspended until three
 * callers have joined; it is then opened and the three tasks are awaited in turn.
 */
#include "core/network/shared_call.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QTest>
#include <stdexcept>

using namespace zqv;
using namespace zqv::test;

class SharedCallTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneCallForEveryoneWaiting_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("value") << false;
        QTest::newRow("error") << true;
    }

    void oneCallForEveryoneWaiting()
    {
        QFETCH(bool, fails);
        SharedCall<QString> shared;
        int started = 0;
        auto gate = std::make_shared<Completion>();
        const auto start = [&]() -> QCoro::Task<QString> {
            // Counts the starts and ends up in the token: one start for three callers gives
            // token-1, a second start gives token-2.
            ++started;
            co_await gate->wait();
            if (fails)
                throw std::runtime_error("refresh failed");
            co_return QStringLiteral("token-%1").arg(started);
        };

        auto first = shared.join(start);
        auto second = shared.join(start);
        auto third = shared.join(start);
        QVERIFY(shared.isPending());
        QCOMPARE(started, 1);
        gate->complete();

        for (auto* call : { &first, &second, &third }) {
            if (fails)
                QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(std::move(*call)));
            else
                QCOMPARE(awaitTask(std::move(*call)), QStringLiteral("token-1"));
        }
        QVERIFY(!shared.isPending());

        // Once finished it is forgotten: the next caller starts a new call.
        gate = std::make_shared<Completion>();
        // Opened beforehand, so the new call runs through without waiting. The error row starts no
        // new call, so its count stays 1.
        gate->complete();
        if (!fails)
            QCOMPARE(awaitTask(shared.join(start)), QStringLiteral("token-2"));
        QCOMPARE(started, fails ? 1 : 2);
    }
};

ZQV_GUILESS_TEST_MAIN(SharedCallTest)
#include "shared_call_test.moc"
