/*
 * Checks how a link given to one start of the program reaches an instance that is already running.
 * The running instance listens on a named local socket and emits linkReceived for each link line
 * it reads; a later start hands its link over through that name and ends. To get a real second
 * process, the test program starts itself again with two environment variables set, and main then
 * does the hand-over instead of running the tests.
 */
#include "core/services/desktop_deep_link_source.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace zqv;

namespace {

// Started again with these set, the test program acts as a later start of the application.
constexpr const char* handOverLinkVar = "ZQV_TEST_HAND_OVER_LINK";
constexpr const char* handOverServerVar = "ZQV_TEST_HAND_OVER_SERVER";

// A new name per call keeps tests, and test programs running side by side, from reaching each
// other's listener.
QString uniqueName()
{
    return QStringLiteral("zqv-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

class DesktopDeepLinkSourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLinkComesFromTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("link"); // empty: none
        const QString url = QStringLiteral("https://api.corvantis.example/reset-password/1/t/");
        QTest::newRow("alone") << QStringList { "app", url } << url;
        QTest::newRow("after options") << QStringList { "app", "--verbose", "-x", url } << url;
        QTest::newRow("program only") << QStringList { "app" } << QString();
        QTest::newRow("a plain word") << QStringList { "app", "reset-password" } << QString();
        QTest::newRow("a file path") << QStringList { "app", "/tmp/x" } << QString();
        // The first argument is the program's own name and is skipped, even when it looks like a
        // link.
        QTest::newRow("the program itself is no link") << QStringList { url } << QString();
    }

    void theLinkComesFromTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, link);
        QCOMPARE(DesktopDeepLinkSource::linkFromArguments(arguments).value_or(QString()), link);
    }

    void aSecondStartHandsItsLinkToTheFirst()
    {
        const QString name = uniqueName();
        DesktopDeepLinkSource first(std::nullopt, name);
        QVERIFY(first.listen());
        // The spy has to exist before the second process starts, or the signal could be missed.
        QSignalSpy received(&first, &DeepLinkSource::linkReceived);

        const QString link = QStringLiteral("https://api.corvantis.example/reset-password/7/k/");
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(handOverLinkVar, link);
        env.insert(handOverServerVar, name);
        second.setProcessEnvironment(env);
        // Runs this same test program; the variables set above send it down the hand-over branch
        // in main, so it runs no tests and starts no further process.
        second.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(second.waitForStarted());
        QVERIFY(received.wait(30'000)); // a loaded machine starts the second process slowly
        QCOMPARE(received.first().first().toString(), link);
        QVERIFY(second.waitForFinished());
        QCOMPARE(second.exitCode(), 0); // it handed over, so it ends

        // A second listener on the same name is refused while the first one runs.
        DesktopDeepLinkSource again(std::nullopt, name);
        // The first source is still in scope here and holds the name.
        QVERIFY(!again.listen());
    }

    void withNobodyListeningTheStartKeepsItsLink()
    {
        // The false result tells a start that no instance took its link, so it has to open the
        // link itself.
        QVERIFY(
            !DesktopDeepLinkSource::handOver(QStringLiteral("https://x.example/"), uniqueName()));
    }

    void malformedInputIsDropped()
    {
        const QString name = uniqueName();
        DesktopDeepLinkSource first(std::nullopt, name);
        QVERIFY(first.listen());
        QSignalSpy received(&first, &DeepLinkSource::linkReceived);

        QLocalSocket flood;
        flood.connectToServer(name);
        QVERIFY(flood.waitForConnected());
        // One line of twice the allowed length, with no line break yet. The well-formed link sent
        // after it must not arrive either, which the check of the first received link below
        // confirms.
        flood.write(QByteArray(DesktopDeepLinkSource::maxLinkBytes * 2, 'a'));
        flood.write("\nhttps://after.example/\n");
        QVERIFY(flood.waitForBytesWritten());
        QSignalSpy closed(&flood, &QLocalSocket::disconnected);
        QVERIFY(closed.wait()); // the listener gave up on this connection

        QLocalSocket fine;
        fine.connectToServer(name);
        QVERIFY(fine.waitForConnected());
        // Empty lines are skipped, and two links written at once arrive as two separate signals,
        // in order.
        fine.write("\n\nhttps://a.example/\nhttps://b.example/\n");
        QVERIFY(fine.waitForBytesWritten());
        // Both signals may come during one wait or during two, so the loop goes by the count.
        while (received.size() < 2)
            QVERIFY(received.wait());
        QCOMPARE(received[0].first().toString(), "https://a.example/");
        QCOMPARE(received[1].first().toString(), "https://b.example/");
        // A line break ends a link on the socket, so this text would arrive as two links;
        // handOver() refuses it although a listener is running.
        QVERIFY(!DesktopDeepLinkSource::handOver("https://x.example/\nhttps://y.example/", name));
    }

    void theOpeningLinkIsTheOneGiven()
    {
        DesktopDeepLinkSource source(QStringLiteral("https://x.example/"), uniqueName());
        std::optional<QString> link;
        // The coroutine runs at once up to the co_await. No event loop is run before the check
        // below, so initialLink() has to finish without one.
        [&]() -> QCoro::Task<void> { link = co_await source.initialLink(); }();
        QCOMPARE(link.value_or(QString()), "https://x.example/");
    }
};

ZQV_TEST_MAIN_FUNCTION(int argc, char** argv)
{
    // Checked before anything else, so that the second process never reaches qExec. Each branch
    // creates its own application object, as a process may have just one at a time.
    if (qEnvironmentVariableIsSet(handOverLinkVar)) {
        QCoreApplication app(argc, argv);
        const bool handed = DesktopDeepLinkSource::handOver(
            qEnvironmentVariable(handOverLinkVar), qEnvironmentVariable(handOverServerVar));
        // The exit code carries the result back to the waiting test, which expects 0 for a link
        // that was taken.
        return handed ? 0 : 1;
    }
    QCoreApplication app(argc, argv);
    DesktopDeepLinkSourceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_deep_link_source_test.moc"
