/*
 * Checks parseJsonText for exact reals, for the documents it takes or refuses, and for values kept
 * in arenas. Reals are compared with std::from_chars and accepted documents with
 * boost::json::parse, so each has a reference outside the code under test. The arena test parses
 * into several arenas with overlapping lifetimes and then looks for damage in the value that lived
 * longest.
 */
#include "core/models/json_text.h"
#include "support/test_main.h"

#include <QTest>
#include <boost/json.hpp>
#include <charconv>

using namespace zqv;

class JsonTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Reals that boost::json::parse reads one unit in the last place off.
    void realsReadAsTheirNearestDouble_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("below one") << QByteArray("0.10512114208363513");
        QTest::newRow("written with exponent") << QByteArray("3.7212520035583363E-1");
        QTest::newRow("above one") << QByteArray("1.4593233026361125");
        QTest::newRow("negative") << QByteArray("-1.4593233026361125e0");
    }

    void realsReadAsTheirNearestDouble()
    {
        QFETCH(QByteArray, text);
        double expected = 0;
        // from_chars rounds to the nearest double whatever the locale, which makes it the
        // reference for the last bit.
        std::from_chars(text.constData(), text.constData() + text.size(), expected);
        // The number sits inside an array inside an object, so it is read as part of a document
        // and not as a lone root value.
        const QByteArray document = "{\"score\":[" + text + "]}";
        boost::system::error_code ec;
        const auto value = parseJsonText(
            std::string_view(document.constData(), std::size_t(document.size())), ec);
        QVERIFY(!ec);
        QCOMPARE(value.at("score").at(0).as_double(), expected);
        QCOMPARE(parseJsonText(boost::json::serialize(value), ec), value);
    }

    void documentShape_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit number. Read as a double
        // it would no longer equal the integer in the reference value.
        QTest::newRow("whole number stays whole")
            << QByteArray(R"({"a":1,"b":-2,"c":18446744073709551615})") << true;
        QTest::newRow("strings with escapes") << QByteArray("[\"a\\\"b\",\"\\u00e9\"]") << true;
        QTest::newRow("trailing data") << QByteArray(R"({} {})") << false;
        QTest::newRow("truncated") << QByteArray(R"({"a":[1,)") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        // 32 levels is also the default limit of boost::json::parse, so the reference can still
        // read this row.
        QTest::newRow("nested 32 deep") << QByteArray(32, '[') + QByteArray(32, ']') << true;
        QTest::newRow("nested 33 deep") << QByteArray(33, '[') + QByteArray(33, ']') << false;
        // The brackets never close, and a parser that recursed on each one without a limit could
        // exhaust the stack before finding that out.
        QTest::newRow("nested 100000 deep") << QByteArray(100000, '[') << false;
    }

    void documentShape()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        boost::system::error_code ec;
        const auto value
            = parseJsonText(std::string_view(text.constData(), std::size_t(text.size())), ec);
        QCOMPARE(!ec, valid);
        if (valid) {
            boost::system::error_code reference;
            // If the reference parse failed it would give null, and the comparison would fail too.
            QCOMPARE(value,
                boost::json::parse(
                    boost::json::string_view(text.constData(), std::size_t(text.size())),
                    reference));
        }
    }

    // A thread's arenas take the blocks that earlier ones let go of: arenas alive at once
    // never share a block, however they come and go.
    void arenasAliveAtOnceKeepTheirValues()
    {
        const auto arrayOf = [](const char* words) {
            QByteArray text = "[";
            // Builds 20000 numbered strings, 0 to 19999, with a comma before all but the first.
            // The volume makes an arena need real storage.
            for (int i = 0; i < 20000; ++i)
                text += (i ? ",\"" : "\"") + QByteArray(words) + QByteArray::number(i) + '"';
            return text + ']';
        };
        const QByteArray first = arrayOf("the first document's element ");
        const QByteArray second = arrayOf("an element of the second document ");
        const auto view = [](const QByteArray& text) {
            return std::string_view(text.constData(), std::size_t(text.size()));
        };
        // Parsed without an arena, so reuse of arena blocks cannot alter it.
        const boost::json::value expected = boost::json::parse(view(first));
        boost::system::error_code ec;
        // Later rounds start with the blocks that earlier rounds gave back.
        for (int round = 0; round < 3; ++round) {
            // Declared before the value that uses its storage, so that the value is destroyed
            // first.
            ParseArena outer;
            const auto kept = parseJsonText(view(first), ec, outer.storage());
            {
                // This arena ends with the block while `outer` is still in use, leaving its memory
                // free for `next`.
                ParseArena inner;
                const auto value = parseJsonText(view(second), ec, inner.storage());
                QCOMPARE(value.as_array().size(), std::size_t(20000));
            }
            ParseArena next;
            const auto value = parseJsonText(view(second), ec, next.storage());
            QCOMPARE(value.as_array().back(), "an element of the second document 19999");
            // Checked last: had a later arena written into a block of `outer`, these strings would
            // have changed.
            QCOMPARE(kept, expected);
        }
    }
};

ZQV_GUILESS_TEST_MAIN(JsonTextTest)
#include "json_text_test.moc"
