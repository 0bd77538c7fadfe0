/*
 * Checks how environment kinds map to a name and an API address, and how the chosen kind is kept
 * in preferences. The preferences live in one INI file in a temporary directory, which is cleared
 * before each test and data row. Tests write the file through one settings object and read it
 * through another, so a value has to pass from one to the other as it would between two runs.
 */
#include "core/errors/environment_not_configured_exception.h"
#include "core/models/app_settings.h"
#include "core/repositories/environment_repository.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zqv;

Q_DECLARE_METATYPE(zqv::EnvironmentType)

class EnvironmentRepositoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // A fresh preferences object on the same file, as the next start of the application.
    std::shared_ptr<QSettings> preferences()
    {
        return std::make_shared<QSettings>(
            m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    }

private Q_SLOTS:
    // QTest runs this before each data row too, so a value stored by one row cannot reach the
    // next.
    void init() { preferences()->clear(); }

    void kinds_data()
    {
        QTest::addColumn<EnvironmentType>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("apiUrl");
        // The expected addresses come from the application settings, so the rows check which
        // origin belongs to which kind, not the address text.
        const ApiOrigins& o = appSettings().apiOrigins;
        QTest::newRow("production") << EnvironmentType::production << "Production" << o.production;
        QTest::newRow("demo") << EnvironmentType::demo << "Demo" << o.demo;
        QTest::newRow("demonext") << EnvironmentType::demonext << "Demonext" << o.demoNext;
        QTest::newRow("dev") << EnvironmentType::dev << "Development" << o.development;
    }
    void kinds()
    {
        QFETCH(EnvironmentType, type);
        QFETCH(QString, name);
        QFETCH(QString, apiUrl);
        const AppEnvironment env = getAppEnvironment(type);
        QCOMPARE(env.type, type);
        QCOMPARE(env.name, name);
        QCOMPARE(env.apiUrl(), apiUrl);
    }

    void localCannotBeRead()
    {
        const AppEnvironment local = LocalEnvironment();
        QCOMPARE(local.name, QStringLiteral("Local"));
        try {
            // Creating the local environment and reading its name works; asking for its address is
            // what throws.
            local.apiUrl();
            QFAIL("read the local base URL");
        } catch (const EnvironmentNotConfiguredException& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Environment not configured"));
        }
    }

    void stored_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<EnvironmentType>("expected");
        // An invalid variant means the key is not written at all, as on a first start.
        QTest::newRow("nothing") << QVariant() << EnvironmentType::production;
        QTest::newRow("0") << QVariant(0) << EnvironmentType::production;
        QTest::newRow("1") << QVariant(1) << EnvironmentType::demo;
        QTest::newRow("2") << QVariant(2) << EnvironmentType::demonext;
        QTest::newRow("3") << QVariant(3) << EnvironmentType::dev;
        // Index 4 is a known kind, yet it is not restored from preferences; production is used
        // instead.
        QTest::newRow("4, the local one") << QVariant(4) << EnvironmentType::production;
        QTest::newRow("7") << QVariant(7) << EnvironmentType::production;
        QTest::newRow("-1") << QVariant(-1) << EnvironmentType::production;
        // 2 to the power of 40 does not fit a 32-bit int, and falls back like the other numbers
        // outside 0 to 3.
        QTest::newRow("huge") << QVariant(qint64(1) << 40) << EnvironmentType::production;
        // INI files hold values as text, so a stored number may come back as a string and has to
        // be accepted.
        QTest::newRow("text of a number") << QVariant(QStringLiteral("3")) << EnvironmentType::dev;
        QTest::newRow("text") << QVariant(QStringLiteral("demo")) << EnvironmentType::production;
        // A fraction is neither rounded nor cut to an index: 1.5 gives production, not demo or
        // demonext. Likewise true is not taken as 1, nor a list as its single element.
        QTest::newRow("fraction") << QVariant(1.5) << EnvironmentType::production;
        QTest::newRow("boolean") << QVariant(true) << EnvironmentType::production;
        QTest::newRow("list") << QVariant(QStringList { QStringLiteral("2") })
                              << EnvironmentType::production;
    }
    void stored()
    {
        QFETCH(QVariant, stored);
        QFETCH(EnvironmentType, expected);
        if (stored.isValid()) {
            // The temporary settings object is destroyed at the end of this statement, which
            // writes out the change before the repository below reads it.
            preferences()->setValue(QStringLiteral("Environment"), stored);
        }
        QCOMPARE(EnvironmentRepository(preferences()).getCurrent(), getAppEnvironment(expected));
    }

    void storedIndexSurvivesRestart()
    {
        {
            // The inner scope ends the repository's life before the stored value is read back
            // through new settings objects.
            EnvironmentRepository repository(preferences());
            test::awaitTask(repository.storeEnvironment(DevEnvironment()));
            QCOMPARE(repository.getCurrent(), DevEnvironment());
        }
        // The kind is stored as its index; 3 is the same number the data rows above read back as
        // dev.
        QCOMPARE(preferences()->value(QStringLiteral("Environment")).toInt(), 3);
        QCOMPARE(EnvironmentRepository(preferences()).getCurrent(), DevEnvironment());
    }
};

ZQV_GUILESS_TEST_MAIN(EnvironmentRepositoryTest)
#include "environment_repository_test.moc"
