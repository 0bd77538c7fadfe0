/*
 * Checks how the chosen environment is restored, changed and stored, and that it decides where
 * requests go. Each test builds the holder over a temporary settings file and then compares three
 * things: the holder's state, the base address of the next request and the stored index. A change
 * event touches the state alone, while a set event moves all three together. Building a second
 * holder on the same file stands for the next start of the program.
 */
#include "core/blocs/environment/environment_bloc.h"
#include "core/models/app_settings.h"
#include "support/close_and_drain.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

// Lets the enum travel in a QVariant, as a test column does. The macro has to stand outside every
// namespace.
Q_DECLARE_METATYPE(zqv::EnvironmentType)

namespace {

// The holder as the root component builds it at start, closed when the test is done.
struct Started {
    std::shared_ptr<QSettings> preferences;
    std::shared_ptr<HttpClient> client = std::make_shared<HttpClient>();
    std::shared_ptr<EnvironmentRepository> repository;
    HolderPtr<EnvironmentBloc> bloc;

    // Members are initialised in the order of their declaration, so the repository exists when the
    // holder's initialiser asks it for the current environment.
    explicit Started(std::shared_ptr<QSettings> prefs)
        : preferences(prefs)
        , repository(std::make_shared<EnvironmentRepository>(prefs))
        , bloc(own(new EnvironmentBloc(client, repository, repository->getCurrent())))
    {
    }
    // Runs before the members are destroyed, so the holder is closed while its client and
    // repository still exist.
    ~Started() { closeAndDrain(bloc); }

    // Where the next request goes.
    QString requestBase() const { return client->compose(HttpMethod::Get, "/api/v1/x").baseUrl; }
    // Invalid when nothing was stored, which tells an absent choice apart from a stored index 0.
    QVariant storedIndex() const { return preferences->value(QStringLiteral("Environment")); }
};

} // namespace

class EnvironmentBlocTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Each call opens the same file again. QSettings objects on one file within a process see each
    // other's changes at once, so a value written through a temporary one is there for the next.
    std::shared_ptr<QSettings> preferences()
    {
        return std::make_shared<QSettings>(
            m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so no stored index carries over from one
    // case to the next.
    void init() { preferences()->clear(); }

    void start_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<EnvironmentType>("expected");
        QTest::newRow("nothing stored") << QVariant() << EnvironmentType::production;
        QTest::newRow("2") << QVariant(2) << EnvironmentType::demonext;
        QTest::newRow("3") << QVariant(3) << EnvironmentType::dev;
        // Out of range indexes, the local environment and text that is no number are treated
        // alike: the start falls back to production instead of failing.
        QTest::newRow("7") << QVariant(7) << EnvironmentType::production;
        QTest::newRow("-1") << QVariant(-1) << EnvironmentType::production;
        QTest::newRow("4, the local one") << QVariant(4) << EnvironmentType::production;
        QTest::newRow("not a number")
            << QVariant(QStringLiteral("x")) << EnvironmentType::production;
    }
    void start()
    {
        QFETCH(QVariant, stored);
        QFETCH(EnvironmentType, expected);
        // The first row has to leave the key absent, so its invalid value is not written at all.
        if (stored.isValid())
            preferences()->setValue(QStringLiteral("Environment"), stored);

        Started app(preferences());
        const AppEnvironment environment = getAppEnvironment(expected);
        QCOMPARE(app.bloc->state().environment, environment);
        // In place as soon as the holder exists: before the first request of the run.
        QCOMPARE(app.client->baseUrl(), environment.apiUrl());
        // Asks for a composed request as well as the property, since what matters is the address a
        // request really carries.
        QCOMPARE(app.requestBase(), environment.apiUrl());
        // What the drawer and the sign-in screen read.
        QCOMPARE(app.bloc->stateValue()
                     .toMap()[QStringLiteral("environment")]
                     .toMap()[QStringLiteral("name")]
                     .toString(),
            environment.name);
    }

    void pickThenApply()
    {
        Started app(preferences());
        const QString production = ProductionEnvironment().apiUrl();

        // Picking a row marks it, nothing more.
        app.bloc->add(EnvironmentEventEnvironmentChange { EnvironmentType::dev });
        QCOMPARE(app.bloc->state().environment, DevEnvironment());
        // The state already says dev while requests still go to production, so a picked row that
        // is never applied has no effect on the network or the next start.
        QCOMPARE(app.requestBase(), production);
        QVERIFY(!app.storedIndex().isValid());

        // "Apply" stores the index and moves the next requests, as the dialog sends it.
        QVERIFY(
            app.bloc->send(QStringLiteral("environmentSet"), { { QStringLiteral("env"), "dev" } }));
        QCoreApplication::processEvents();
        QCOMPARE(app.bloc->state().environment, DevEnvironment());
        QCOMPARE(app.requestBase(), DevEnvironment().apiUrl());
        // The same index that the start table maps back to dev.
        QCOMPARE(app.storedIndex().toInt(), 3);

        // The next start (after signing out or not) uses it.
        Started next(preferences());
        QCOMPARE(next.requestBase(), DevEnvironment().apiUrl());
    }

    // Two sets follow each other without the event loop running in between. State, address and
    // store must agree on the second one, with no mix of demo and demonext.
    void laterSetWins()
    {
        Started app(preferences());
        app.bloc->add(EnvironmentEventEnvironmentSet { EnvironmentType::demo });
        app.bloc->add(EnvironmentEventEnvironmentSet { EnvironmentType::demonext });
        QCoreApplication::processEvents();
        QCOMPARE(app.bloc->state().environment, DemoNextEnvironment());
        QCOMPARE(app.requestBase(), DemoNextEnvironment().apiUrl());
        QCOMPARE(app.storedIndex().toInt(), 2);
    }

    // Starts from demo, stored as 1, so that a refusal can be told from a fall back to production:
    // all three values have to remain demo's.
    void localIsRefusedWhole()
    {
        preferences()->setValue(QStringLiteral("Environment"), 1);
        Started app(preferences());
        app.bloc->add(EnvironmentEventEnvironmentSet { EnvironmentType::local });
        QCoreApplication::processEvents();
        QCOMPARE(app.bloc->state().environment, DemoEnvironment());
        QCOMPARE(app.requestBase(), DemoEnvironment().apiUrl());
        QCOMPARE(app.storedIndex().toInt(), 1);

        // The holder goes on.
        app.bloc->add(EnvironmentEventEnvironmentSet { EnvironmentType::production });
        QCOMPARE(app.bloc->state().environment, ProductionEnvironment());
    }

    void availableEnvironments()
    {
        // The order is compared too, and local is left out, in line with its refusal above.
        QCOMPARE(EnvironmentBloc::getAvailableEnviroments(),
            (QList<EnvironmentType> { EnvironmentType::production, EnvironmentType::demo,
                EnvironmentType::demonext, EnvironmentType::dev }));
    }
};

ZQV_GUILESS_TEST_MAIN(EnvironmentBlocTest)
#include "environment_bloc_test.moc"
