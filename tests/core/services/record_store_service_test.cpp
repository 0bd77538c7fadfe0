/*
 * Exercises the record store on database files in temporary folders, from plain writes and reads
 * to files that cannot be opened or hold damaged text. Most cases open a LocalDatabase by path and
 * may put a RecordStoreService on top; two go through RecordStoreModule, which derives the path
 * from the environment and the application's names. Tasks are run to their end with awaitTask, so
 * an error inside one arrives as an exception at the call. The cases share no file, but the
 * environment and the application's names belong to the whole process.
 */
#include "core/di/modules/record_store_module.h"
#include "core/errors/database_error.h"
#include "core/errors/failure.h"
#include "core/services/record_store_service.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
namespace json = boost::json;

namespace {

// Mixes an integer, text, an array, a nested object and a fraction, so a round trip covers each of
// these kinds. Only the name varies, which is enough to tell a replaced record from the one
// before.
json::object sampleUser(const char* name)
{
    json::object user;
    user["id"] = 12;
    user["first_name"] = name;
    // Quotes, a semicolon and SQL text would break a statement put together by concatenation. The
    // bytes c3 a9 are one character in UTF-8, so encoding is covered too.
    user["note"] = "'; DROP TABLE records; -- \"quoted\" \xc3\xa9";
    user["patients"] = json::array { 1, 2, 3 };
    user["account"] = json::object { { "status", "active" }, { "score", 1.5 } };
    return user;
}

// Each call opens the path again. A test that ends one service's block before the next call
// therefore compares with what is in the file, not with what the first service remembered.
RecordStoreService serviceAt(const QString& path)
{
    return RecordStoreService(StoreRef::main(), LocalDatabase::open(path));
}

} // namespace

class RecordStoreServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTripAcrossReopen()
    {
        // Declared before the stores, so it is destroyed after them: the folder is deleted only
        // when no service of this case is left.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zqv.db"));
        {
            auto store = serviceAt(path);
            QCOMPARE(test::awaitTask(store.get()), std::nullopt); // fresh installation
            test::awaitTask(store.put(sampleUser("Ada")));
            QCOMPARE(test::awaitTask(store.get()), sampleUser("Ada"));
        }
        QVERIFY(QFile::exists(path));
        {
            auto store = serviceAt(path);
            QCOMPARE(test::awaitTask(store.get()), sampleUser("Ada"));
            test::awaitTask(store.put(sampleUser("Grace"))); // replaces, never adds
            QCOMPARE(test::awaitTask(store.get()), sampleUser("Grace"));
        }
        {
            auto store = serviceAt(path);
            QCOMPARE(test::awaitTask(store.get()), sampleUser("Grace"));
            test::awaitTask(store.remove());
            QCOMPARE(test::awaitTask(store.get()), std::nullopt);
            test::awaitTask(store.remove()); // absent: nothing happens
        }
        // A fourth opening shows that the removal itself was kept. The temporary service lives
        // until the end of the full expression, so it outlasts the awaited task.
        QCOMPARE(test::awaitTask(serviceAt(path).get()), std::nullopt);
    }

    void fileInThePrivateDataDirectory()
    {
        QTemporaryDir home;
        // The variable and both names must be set before the module is asked for a path, because
        // the path is built from them: data folder, "ZqvTest", "records", then the file name.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("ZqvTest"));
        QCoreApplication::setApplicationName(QStringLiteral("records"));

        RecordStoreModule module;
        const auto db = test::awaitTask(module.provideDb(QStringLiteral("zqv.db")));
        const QString expected = home.filePath(QStringLiteral("data/ZqvTest/records/zqv.db"));
        QCOMPARE(db->path(), expected);
        QVERIFY(QFile::exists(expected)); // folder and file created when missing
        // The folder goes away with this case, so a later one must not find the variable still
        // pointing to it.
        qunsetenv("XDG_DATA_HOME");
    }

    void unusableFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database") << QByteArray("this is a text file, not a database\n");
        // The length is given because the literal holds a NUL, at which a plain C string would
        // end: 15 visible characters and the NUL make 16 bytes. With 4080 more the file has 4096
        // bytes, and it gets past a look at its opening text before the rest proves to be
        // nonsense.
        QByteArray header("SQLite format 3\0", 16);
        QTest::newRow("header then garbage") << header + QByteArray(4080, '\x5a');
    }
    void unusableFile()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zqv.db"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // A plain try block instead of QVERIFY_THROWS_EXCEPTION, because the caught error's path
        // and text are checked as well as its type.
        try {
            LocalDatabase::open(path);
            QFAIL("opened an unusable file");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.path(), path);
            QVERIFY2(e.text().contains(path), qPrintable(e.text()));
        }
    }

    void folderInTheWay()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zqv.db"));
        // Makes a directory at the database's own path: the name exists, yet it cannot be opened
        // as a file.
        QVERIFY(QDir().mkpath(path));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, LocalDatabase::open(path));
    }

    // What a failure says reaches the crash report: the file is named from "~" on, so the
    // account's name in the home directory's path stays on the machine.
    void failuresNameTheFileWithoutTheHome_data()
    {
        QTest::addColumn<QString>("failing"); // "file", "record" or "folder"
        QTest::newRow("not a database") << "file";
        QTest::newRow("damaged record") << "record";
        QTest::newRow("folder cannot be made") << "folder";
    }
    void failuresNameTheFileWithoutTheHome()
    {
        QFETCH(QString, failing);
        QTemporaryDir machine;
        const QString home = machine.filePath(QStringLiteral("home/alice.hartmann"));
        QVERIFY(QDir().mkpath(home));
        const QByteArray homeBefore = qgetenv("HOME");
        // The data folder is placed below the new HOME, so the database path begins with the home
        // directory and there is something to shorten to "~".
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("ZqvTest"));
        QCoreApplication::setApplicationName(QStringLiteral("records"));
        const QString folder = home + QStringLiteral("/.local/share/ZqvTest/records");
        const QString path = folder + QStringLiteral("/zqv.db");

        // Stays empty when nothing throws, and then the prefix check below fails; no separate
        // QFAIL is needed.
        QString reported;
        try {
            if (failing == u"folder") {
                // Only the parent is made. A regular file then takes the name of the records
                // folder, so provideDb cannot create it.
                QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
                QFile inTheWay(folder);
                QVERIFY(inTheWay.open(QIODevice::WriteOnly));
            } else {
                QVERIFY(QDir().mkpath(folder));
                if (failing == u"file") {
                    QFile file(path);
                    QVERIFY(file.open(QIODevice::WriteOnly));
                    file.write("this is a text file, not a database\n");
                }
            }
            const auto db
                = test::awaitTask(RecordStoreModule().provideDb(QStringLiteral("zqv.db")));
            // Reached by the "record" row, where the database opens well. The text lacks its
            // closing brace, so the error comes from reading the record, not from opening the
            // file.
            db->setValue(StoreRef::main(), QStringLiteral("User"), "{\"id\": 1");
            test::awaitTask(RecordStoreService(StoreRef::main(), db).get());
        } catch (const DatabaseError& e) {
            QCOMPARE(e.path(), path);
            reported = CaughtError::from(std::current_exception()).textForm();
        }
        // Restored before the checks, since a failing QVERIFY2 returns from the function at once.
        qputenv("HOME", homeBefore);
        qunsetenv("XDG_DATA_HOME");
        QVERIFY2(
            reported.startsWith(QStringLiteral("Database ~/.local/share/ZqvTest/records/zqv.db: ")),
            qPrintable(reported));
        // The prefix check covers only the start of the text; this one catches the full path
        // repeated later in the message.
        QVERIFY2(!reported.contains(u"alice"), qPrintable(reported));
    }

    void damagedRecordIsAnError()
    {
        QTemporaryDir dir;
        const auto db = LocalDatabase::open(dir.filePath(QStringLiteral("zqv.db")));
        db->setValue(StoreRef::main(), QStringLiteral("User"), "{\"id\": 1"); // cut short
        RecordStoreService store(StoreRef::main(), db);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, test::awaitTask(store.get()));
        // Valid JSON this time, but an array where a record has to be an object. Both texts are
        // written through the database itself, because the service's put takes only objects.
        db->setValue(StoreRef::main(), QStringLiteral("User"), "[1, 2]");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, test::awaitTask(store.get()));
    }
};

ZQV_GUILESS_TEST_MAIN(RecordStoreServiceTest)
#include "record_store_service_test.moc"
