/*
 * Runs the application's start-up wiring against a temporary home and checks the locator it fills,
 * once with a usable data folder and once with a database file that cannot be opened. Each case
 * sets its own application name first: the name is part of the data path, so neither case sees the
 * other's database. The start-up task is awaited, so a failing step arrives as an exception, and
 * what was registered before it stays in the locator.
 */
#include "core/di/core_entries.h"
#include "core/di/modules/record_store_module.h"
#include "core/errors/database_error.h"
#include "core/network/http_client.h"
#include "core/repositories/environment_repository.h"
#include "core/services/record_store_service.h"
#include "di_config.h"
#include "features/departments/data/api/departments_client.h"
#include "features/diseases/data/api/disease_client.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"
#include "features/watchlists/data/api/watchlists_client.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zqv;

class DiConfigTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

private Q_SLOTS:
    // Qt Test calls this once, before the first case. The variables must be set before settings or
    // data paths are asked for, or the real user's folders would be used.
    void initTestCase()
    {
        // Preferences and data of this test stay in a folder of its own.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("ZqvTest"));
    }

    void fillsTheLocator()
    {
        QCoreApplication::setApplicationName(QStringLiteral("filled"));
        ServiceLocator locator;
        QCOMPARE(test::awaitTask(initServiceLocator(&locator)), &locator);

        QVERIFY(locator.isRegistered<QSettings>());
        // Comparing two lookups shows that one instance is shared; a locator that built a new
        // object per request would give two different pointers.
        QCOMPARE(locator.get<HttpClient>(), locator.get<HttpClient>());
        QCOMPARE(*locator.getNamed<QString>(RecordStoreName), QStringLiteral("zqv.db"));
        // The path joins the data folder, the organization, this case's application name and the
        // registered file name.
        QCOMPARE(locator.get<LocalDatabase>()->path(),
            m_home.filePath(QStringLiteral("data/ZqvTest/filled/zqv.db")));
        QCOMPARE(locator.get<EnvironmentRepository>(), locator.get<EnvironmentRepository>());
        QCOMPARE(locator.get<DrugsClient>(), locator.get<DrugsClient>());
        QCOMPARE(locator.get<DrugProductsClient>(), locator.get<DrugProductsClient>());
        // The settings folder is new and holds no saved choice, so this is the default.
        QCOMPARE(locator.get<EnvironmentRepository>()->getCurrent(), ProductionEnvironment());
        // REST clients: one each for the run.
        QVERIFY(locator.get<DiseaseClient>());
        QCOMPARE(locator.get<DiseaseClient>(), locator.get<DiseaseClient>());
        QCOMPARE(locator.get<DepartmentsClient>(), locator.get<DepartmentsClient>());
        QCOMPARE(locator.get<DrugsInteractionClient>(), locator.get<DrugsInteractionClient>());
        QCOMPARE(locator.get<WatchlistsClient>(), locator.get<WatchlistsClient>());

        // The record store is built on request from the entries it needs.
        const auto store = locator.get<RecordStoreService>();
        QCOMPARE(store, locator.get<RecordStoreService>());
        // A write and a read show that the store is joined to a working database, not merely
        // built.
        test::awaitTask(store->put(boost::json::object { { "id", 1 } }));
        QCOMPARE(test::awaitTask(store->get()), (boost::json::object { { "id", 1 } }));
    }

    void unusableDatabaseStopsTheStart()
    {
        QCoreApplication::setApplicationName(QStringLiteral("broken"));
        // Asks the module for the path, so the bad file lies exactly where start-up will look.
        const QString path = RecordStoreModule::databasePath(QStringLiteral("zqv.db"));
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database at all, just some text that fills the header");
        // Closing writes out the buffered text; without it the database might be opened while the
        // file is still empty.
        file.close();

        ServiceLocator locator;
        try {
            test::awaitTask(initServiceLocator(&locator));
            QFAIL("started on an unusable database");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.path(), path);
        }
        // Pins the order of the steps: settings are registered before the database is opened, and
        // a database that fails to open is not registered at all.
        QVERIFY(locator.isRegistered<QSettings>());
        QVERIFY(!locator.isRegistered<LocalDatabase>());
    }
};

ZQV_GUILESS_TEST_MAIN(DiConfigTest)
#include "di_config_test.moc"
