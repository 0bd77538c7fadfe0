/*
 * Checks the text forms of the app version's state and events, how a bloc turns one platform read
 * into a state, and what the build reports about itself. The read cases share a counting source
 * between test and bloc, so reads can be counted from outside. Listening starts before AppInfoInit
 * is added, which keeps the first emitted state from being missed.
 */
#include "core/services/package_info.h"
#include "features/settings/application/blocs/app_info/app_info_bloc.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include "core/blocs/holder_ptr.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// A platform that gives a fixed answer, or none.
class FixedPackageInfo final : public PackageInfoSource {
public:
    explicit FixedPackageInfo(std::optional<PackageInfo> info)
        : m_info(std::move(info))
    {
    }
    QCoro::Task<PackageInfo> read() override
    {
        // Counted before the outcome is decided, so a read that fails is counted too and the wait
        // in the test can end.
        ++reads;
        // Thrown inside a coroutine, so the exception is kept in the task and reaches whoever
        // awaits it, not the caller of read().
        if (!m_info)
            throw std::runtime_error("no package information");
        co_return *m_info;
    }
    int reads = 0;

private:
    std::optional<PackageInfo> m_info;
};

} // namespace

Q_DECLARE_METATYPE(std::optional<zqv::PackageInfo>)
Q_DECLARE_METATYPE(zqv::AppInfoState)

class AppInfoBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textForms()
    {
        QCOMPARE(textOf(AppInfoState {}), QStringLiteral("AppInfoState(version: , build: )"));
        QCOMPARE(textOf(AppInfoState { "2.4.0", "57" }),
            QStringLiteral("AppInfoState(version: 2.4.0, build: 57)"));
        QCOMPARE(textOf(AppInfoEvent { AppInfoInit {} }), QStringLiteral("AppInfoEvent.init()"));
        QCOMPARE(textOf(AppInfoEvent { AppInfoVersionLoaded { "2.4.0", "57" } }),
            QStringLiteral("AppInfoEvent.versionLoaded(version: 2.4.0, build: 57)"));
    }

    void readsTheVersionOnceAfterInit_data()
    {
        QTest::addColumn<std::optional<PackageInfo>>("platform");
        QTest::addColumn<AppInfoState>("expected");
        QTest::newRow("installed build")
            << std::optional(PackageInfo { "2.4.0", "57" }) << AppInfoState { "2.4.0", "57" };
        // The empty optional makes the source throw. The state must then stay at its default, with
        // both texts empty.
        QTest::newRow("platform cannot tell") << std::optional<PackageInfo>() << AppInfoState {};
    }
    void readsTheVersionOnceAfterInit()
    {
        QFETCH(std::optional<PackageInfo>, platform);
        QFETCH(AppInfoState, expected);
        auto source = std::make_shared<FixedPackageInfo>(platform);
        const auto bloc = own(new AppInfoBloc(source));
        QList<AppInfoState> seen;
        auto subscription = bloc->listen([&](const AppInfoState& s) { seen << s; });

        // Nothing is read before init.
        QCoreApplication::processEvents();
        QCOMPARE(source->reads, 0);
        bloc->add(AppInfoInit {});
        // A failed read emits no state, so that row waits for the count alone. The other row also
        // waits for its first state.
        spinUntil([&] { return source->reads == 1 && (!platform || !seen.isEmpty()); });
        // One more turn of the event loop gives a surplus state the chance to show before the
        // exact list is compared.
        QCoreApplication::processEvents();
        QCOMPARE(bloc->state(), expected);
        QCOMPARE(seen, platform ? QList<AppInfoState> { expected } : QList<AppInfoState> {});
    }

    void theBuildsOwnVersion()
    {
        const PackageInfo info = awaitTask(BuildPackageInfoSource().read());
        QCOMPARE(info.version, QStringLiteral(ZQV_VERSION));
        QCOMPARE(info.buildNumber, QStringLiteral(ZQV_BUILD_NUMBER));
        // Two empty macros would pass the comparisons above, so emptiness is checked separately.
        QVERIFY(!info.version.isEmpty());
    }
};

ZQV_GUILESS_TEST_MAIN(AppInfoBlocTest)
#include "app_info_bloc_test.moc"
