/*
 * Parses one complete settings document and a set of variants that differ from it in a single
 * value, and checks which ones the parser takes. withValue makes the variants by editing the
 * parsed document, so a refusal can be put down to the one key that changed. The badFile rows pair
 * each input with the key that the thrown SettingsError must name. The rule for origins is also
 * tried by itself through isAllowedOrigin, and the last two tests go through loadSettingsFile and
 * appSettings.
 */
#include "core/errors/settings_error.h"
#include "core/models/app_settings.h"
#include "support/test_main.h"
#include "support/test_paths.h"

#include <QTest>
#include <boost/json.hpp>

using namespace zqv;
namespace json = boost::json;

namespace {

// Written with single quotes for legibility.
const QByteArray validFile = QByteArray(
    "{"
    "  'apiOrigins': {"
    "    'production': 'https://api.corvantis.example',"
    "    'demo': 'https://demo.corvantis.example:8443',"
    "    'demoNext': 'http://127.0.0.1:8080',"
    "    'development': 'http://[::1]:9000'"
    "  },"
    "  'crashReportDsn': 'https://key@crash.corvantis.example/12',"
    "  'links': {"
    "    'support': 'mailto:support@corvantis.example',"
    "    'terms': 'https://corvantis.example/terms',"
    "    'privacy': 'https://corvantis.example/privacy',"
    "    'kitShop': 'https://corvantis.example/shop'"
    "  },"
    "  'sites': {"
    "    'medgen': 'https://www.ncbi.nlm.nih.gov', 'ncbi': 'https://www.ncbi.nlm.nih.gov',"
    "    'varsome': 'https://varsome.com', 'dailymed': 'https://dailymed.nlm.nih.gov',"
    "    'fda': 'https://www.fda.gov', 'cvs': 'https://www.cvs.com',"
    "    'amazon': 'https://www.amazon.com', 'walmart': 'https://www.walmart.com',"
    "    'costco': 'https://www.costco.com'"
    "  },"
    "  'telemedicinePhysicianEmail': 'tm@corvantis.example'"
    "}")
                                 .replace('\'', '"');

// The valid file with the value at `path` ("a.b") replaced, or removed when `value` is none.
QByteArray withValue(const QString& path, const std::optional<json::value>& value)
{
    // Parsing afresh on each call keeps validFile unchanged, so one row's edit cannot show up in
    // another row.
    json::value root = json::parse(validFile.toStdString());
    json::object* object = &root.as_object();
    const QStringList keys = path.split(u'.');
    // Stops one key short of the end, so that `object` is the parent of the value to change.
    // "links.terms" takes one step, into links; "links" takes none and leaves the root. Each key
    // on the way must name an object that exists, because operator[] adds a null for an unknown
    // one.
    for (qsizetype i = 0; i + 1 < keys.size(); ++i)
        object = &(*object)[keys[i].toStdString()].as_object();
    // Assignment also adds a key that was not there. Erasing an unknown key does nothing, so a
    // misspelt path would leave the file valid and the row would fail as an accepted file.
    if (value)
        (*object)[keys.last().toStdString()] = *value;
    else
        object->erase(keys.last().toStdString());
    return QByteArray::fromStdString(json::serialize(root));
}

} // namespace

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included after the class, at
// the end of the file. Qt Test runs a slot once for each row of the slot with the same name plus
// _data.
class AppSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void origins_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://api.corvantis.example" << true;
        QTest::newRow("https with port") << "https://api.corvantis.example:8443" << true;
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080" << true;
        QTest::newRow("http anywhere in 127/8") << "http://127.5.6.7" << true;
        QTest::newRow("http on ::1") << "http://[::1]:9000" << true;
        QTest::newRow("http on localhost") << "http://localhost:1234" << true;
        QTest::newRow("http on LOCALHOST") << "http://LOCALHOST" << true;
        QTest::newRow("http elsewhere") << "http://api.corvantis.example" << false;
        QTest::newRow("http on a private address") << "http://10.0.0.1" << false;
        QTest::newRow("http on ::2") << "http://[::2]" << false;
        // This host and the next begin with a loopback name but are other machines. The whole host
        // has to be compared, not its beginning.
        QTest::newRow("localhost as a prefix") << "http://localhost.evil.example" << false;
        QTest::newRow("loopback as a prefix") << "http://127.0.0.1.evil.example" << false;
        // An origin is a scheme, a host and perhaps a port. Even a lone slash after them is
        // refused.
        QTest::newRow("trailing slash") << "https://api.corvantis.example/" << false;
        QTest::newRow("path") << "https://api.corvantis.example/api" << false;
        QTest::newRow("query") << "https://api.corvantis.example?x=1" << false;
        QTest::newRow("fragment") << "https://api.corvantis.example#x" << false;
        QTest::newRow("user info") << "https://me@api.corvantis.example" << false;
        QTest::newRow("other scheme") << "ftp://api.corvantis.example" << false;
        QTest::newRow("no scheme") << "api.corvantis.example" << false;
        // The text is judged as it stands, without trimming.
        QTest::newRow("blank around") << " https://api.corvantis.example" << false;
        QTest::newRow("empty") << "" << false;
    }
    void origins()
    {
        QFETCH(QString, origin);
        QFETCH(bool, allowed);
        QCOMPARE(isAllowedOrigin(origin), allowed);
    }

    void goodFile()
    {
        const AppSettings s = parseSettings(validFile);
        QCOMPARE(s.apiOrigins.demoNext, QStringLiteral("http://127.0.0.1:8080"));
        QCOMPARE(s.sites.costco, QStringLiteral("https://www.costco.com"));
        // An absent crash-report name means reports are only logged.
        QCOMPARE(
            parseSettings(withValue("crashReportDsn", std::nullopt)).crashReportDsn, QString());
    }

    void badFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The key the error must name, written as a dotted path; empty when the document as a
        // whole is at fault.
        QTest::addColumn<QString>("key");
        const auto text = [](const char* s) { return json::value(s); };
        QTest::newRow("not JSON") << QByteArray("{\"apiOrigins\": ") << QString();
        QTest::newRow("not an object") << QByteArray("[]") << QString();
        QTest::newRow("origin missing")
            << withValue("apiOrigins.demo", std::nullopt) << "apiOrigins.demo";
        QTest::newRow("origin not a text")
            << withValue("apiOrigins.production", json::value(3)) << "apiOrigins.production";
        QTest::newRow("origin plain http")
            << withValue("apiOrigins.development", text("http://dev.corvantis.example"))
            << "apiOrigins.development";
        QTest::newRow("origin with a path")
            << withValue("apiOrigins.demoNext", text("https://x.example/api/v1"))
            << "apiOrigins.demoNext";
        // With the whole group gone, the error names the group and not one of the entries inside
        // it.
        QTest::newRow("links missing") << withValue("links", std::nullopt) << "links";
        // An https address would pass for the other links, but support has to be a mailto: one.
        QTest::newRow("support not mailto")
            << withValue("links.support", text("https://corvantis.example/help"))
            << "links.support";
        QTest::newRow("terms plain http")
            << withValue("links.terms", text("http://corvantis.example/terms")) << "links.terms";
        QTest::newRow("shop with a path")
            << withValue("sites.walmart", text("https://www.walmart.com/")) << "sites.walmart";
        // The crash-report name may be absent, as goodFile shows, but one that is present must
        // still pass the check.
        QTest::newRow("crash name plain http")
            << withValue("crashReportDsn", text("http://k@crash.example/1")) << "crashReportDsn";
        QTest::newRow("physician address")
            << withValue("telemedicinePhysicianEmail", text("")) << "telemedicinePhysicianEmail";
    }
    void badFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        try {
            parseSettings(file);
            QFAIL("accepted a bad file");
        } catch (const SettingsError& e) {
            QCOMPARE(e.key(), key);
            // The first two rows have no key. Every text contains the empty string, so the check
            // would prove nothing for them.
            if (!key.isEmpty())
                QVERIFY2(e.text().contains(key), qPrintable(e.text()));
        }
    }

    void unreadableFileNamesThePath()
    {
        const QString path = QStringLiteral("/nonexistent/settings.json");
        try {
            loadSettingsFile(path);
            QFAIL("read a missing file");
        } catch (const SettingsError& e) {
            // Only the message is checked here, since no settings key is involved when the file
            // cannot be opened.
            QVERIFY2(e.text().contains(path), qPrintable(e.text()));
        }
    }

    void shippedFilesAreValid()
    {
        const AppSettings& compiledIn = appSettings();
        QVERIFY(isAllowedOrigin(compiledIn.apiOrigins.production));
        // Nothing is compared afterwards: an exception from the loader is what fails this test.
        loadSettingsFile(test::sourceDir() + QStringLiteral("/config/settings.json"));
    }
};

ZQV_GUILESS_TEST_MAIN(AppSettingsTest)
#include "app_settings_test.moc"
