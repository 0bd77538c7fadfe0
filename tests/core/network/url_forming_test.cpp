/*
 * Compares the text formUrl builds from a base URL, a path and query parameters with the exact
 * text expected. The data method supplies one row per case, and the test method copies a row into
 * an HttpRequest and compares the result. The rows pin down how joining, slash collapsing, dot
 * segments and query encoding act on one another.
 */
#include "core/network/url_forming.h"
#include "support/query_parameters_metatype.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;

/// The whole URL formUrl writes, where the requests the fixture back end records do not
/// show it: the slashes and dot segments around the base URL's end, the query and the
/// fragment, and paths without a scheme.
class UrlFormingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formsTheWholeUrl_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<QueryParameter>>("query");
        QTest::addColumn<QString>("url");

        using Q = QList<QueryParameter>;
        QTest::newRow("base without a trailing slash")
            << "http://h:1"
            << "/api/v1/x/" << Q {} << "http://h:1/api/v1/x/";
        QTest::newRow("base with a trailing slash")
            << "http://h:1/"
            << "/api/v1/x/" << Q {} << "http://h:1/api/v1/x/";
        // The join gives /gw//api//x/, and both double slashes shrink to one.
        QTest::newRow("base path with a trailing slash, // in the path")
            << "https://h/gw/"
            << "/api//x/" << Q {} << "https://h/gw/api/x/";
        // Three slashes are one pair plus one left over, so two remain; four are two pairs, so two
        // remain as well.
        QTest::newRow("slash runs collapse in pairs from the left")
            << "http://h"
            << "/a///b////c" << Q {} << "http://h/a//b//c";
        QTest::newRow("leading and trailing //") << "http://h"
                                                 << "//a//" << Q {} << "http://h/a/";
        // The scheme's own :/ is the first one. With another in the path, the later // is kept as
        // written.
        QTest::newRow("a second :/ leaves the slashes") << "http://h"
                                                        << "/a:/b//c" << Q {} << "http://h/a:/b//c";
        QTest::newRow("path with a query gets &")
            << "http://h"
            << "/s/?page=2" << Q { { "page_size", 25 } } << "http://h/s/?page=2&page_size=25";
        // No slash is put between the host and the question mark when the path is empty.
        QTest::newRow("query on a bare origin") << "http://h"
                                                << "" << Q { { "a", "b" } } << "http://h?a=b";
        // A list value writes its key once per element. The space becomes a plus sign, and é its
        // two UTF-8 bytes in percent form.
        QTest::newRow("repeated key, encoded")
            << "http://h"
            << "/a/" << Q { { "k", QStringList { "x y", QStringLiteral("é") } } }
            << "http://h/a/?k=x+y&k=%C3%A9";
        // The single dot goes, the first .. removes c and the second removes b, leaving /a/g.
        QTest::newRow("dot segments resolved") << "http://h"
                                               << "/a/b/c/./../../g" << Q {} << "http://h/a/g";
        QTest::newRow("dot dot above the root") << "http://h"
                                                << "/../../a" << Q {} << "http://h/a";
        QTest::newRow("final dot dot keeps the slash") << "http://h"
                                                       << "/a/b/.." << Q {} << "http://h/a/";
        QTest::newRow("final dot keeps the slash") << "http://h"
                                                   << "/a/." << Q {} << "http://h/a/";
        QTest::newRow("segments that only start with dots stay")
            << "http://h"
            << "/a/.b/..c/..." << Q {} << "http://h/a/.b/..c/...";
        // Resolving stops at the question mark: /a/../b/ becomes /b/, while the /../x in the query
        // stays.
        QTest::newRow("query untouched by dot segments")
            << "http://h"
            << "/a/../b/?next=/../x" << Q { { "c", 1 } } << "http://h/b/?next=/../x&c=1";
        QTest::newRow("fragment untouched by dot segments")
            << "http://h"
            << "/a/b/..#/./x" << Q {} << "http://h/a/#/./x";
        // A path with its own scheme replaces the base URL. The .. removes x but not the empty
        // segment before it, so //y remains.
        QTest::newRow("full URL keeps its // and resolves dots")
            << "http://h"
            << "http://other:2//x/../y" << Q { { "a", 1 } } << "http://other:2//y?a=1";
        QTest::newRow("full URL, scheme in capitals")
            << "http://h"
            << "HTTPS://h/a//b" << Q {} << "HTTPS://h/a//b";
        // The segment content=5 is removed by the .. after it, and no leading slash is added.
        QTest::newRow("no scheme: the whole text is the path")
            << ""
            << "mid/content=5/../6" << Q {} << "mid/6";
        // Once the leading parts are dropped, a/../b remains; removing a leaves the slash in front
        // of b, hence /b.
        QTest::newRow("no scheme: leading ../ and ./ dropped") << ""
                                                               << "../.././a/../b" << Q {} << "/b";
    }

    void formsTheWholeUrl()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QString, path);
        QFETCH(QList<QueryParameter>, query);
        QFETCH(QString, url);

        HttpRequest request;
        request.baseUrl = baseUrl;
        request.path = path;
        request.query = query;
        QCOMPARE(formUrl(request), url);
    }
};

ZQV_GUILESS_TEST_MAIN(UrlFormingTest)
#include "url_forming_test.moc"
