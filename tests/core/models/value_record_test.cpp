/*
 * Exercises the record machinery on small types made for the purpose: each lists its members in a
 * fields() table, from which the generic code decodes JSON, encodes it, makes a readable text and
 * converts to and from QML values. Colour, Tag and Sample cover enums, nesting, optionals,
 * defaults and secrets; Initial and Loaded form a sum type told apart by a tag. The tests compare
 * complete results, or the path that a DecodingError reports. Dates are tried both through
 * parseIsoDateTime directly and through a decoded record, and the two must agree.
 */
#include "core/models/value_record.h"
#include "core/models/variant_decoding.h"
#include "support/test_main.h"

#include <QJSEngine>
#include <QTest>
#include <ctime>

using namespace zqv;

namespace zqv {

// The two texts of darkRed differ while those of sky are the same, so mixing up the texts shows
// only with darkRed.
enum class Colour { darkRed, sky };
template <> struct EnumTraits<Colour> {
    static constexpr const char* typeName = "Colour";
    // Each entry holds the value, its name in code and its JSON string. Colour::darkRed is "Dark
    // Red" in JSON but "darkRed" in the QML view.
    static constexpr EnumValue<Colour> values[]
        = { { Colour::darkRed, "darkRed", "Dark Red" }, { Colour::sky, "sky", "sky" } };
};

} // namespace zqv

namespace {

// The element type of Sample::tags, there to show that decoding goes into lists and reports a path
// such as tags[1].label.
struct Tag {
    QString label;
    bool operator==(const Tag&) const = default;
    static constexpr const char* typeName = "Tag";
    static const auto& fields()
    {
        // Built once, on the first call, and then returned by reference. The member pointer lets
        // generic code reach the member in any Tag.
        static const auto table = std::tuple { field("label", "label", &Tag::label) };
        return table;
    }
};

// Has required members (id, firstName), optional ones, and two with a default (tags, password).
// Designated initialisers in the tests must follow the order of declaration.
struct Sample {
    qint64 id = 0;
    QString firstName;
    std::optional<QString> nickname;
    QList<Tag> tags;
    std::optional<Colour> colour;
    std::optional<QDateTime> seen;
    std::optional<double> score;
    QString password;
    bool operator==(const Sample&) const = default;
    static constexpr const char* typeName = "Sample";
    static const auto& fields()
    {
        // The order here is the order of keys in the encoded JSON and of members in the text form.
        // The first name given to field() appears in the text form and the second is the JSON key:
        // firstName is read from "first_name". A field with defaultsTo may be missing or null, and
        // secretValue masks it in the text form.
        static const auto table = std::tuple {
            field("id", "id", &Sample::id),
            field("firstName", "first_name", &Sample::firstName),
            field("nickname", "nickname", &Sample::nickname),
            field("tags", "tags", &Sample::tags).defaultsTo({}),
            field("colour", "colour", &Sample::colour),
            field("seen", "seen", &Sample::seen),
            field("score", "score", &Sample::score),
            field("password", "password", &Sample::password).defaultsTo({}).secretValue(),
        };
        return table;
    }
};

// An alternative without members. sumName and tagKey have the same values as in Loaded, while
// caseName is what tells the two apart.
struct Initial {
    bool operator==(const Initial&) const = default;
    static constexpr const char* typeName = "Initial";
    static constexpr const char* sumName = "Shape";
    static constexpr const char* caseName = "initial";
    static constexpr const char* tagKey = "runtimeType";
    static const auto& fields()
    {
        // An empty table is enough: the text form becomes "Shape.initial()".
        static const auto table = std::tuple {};
        return table;
    }
};

struct Loaded {
    qint64 count = 0;
    bool operator==(const Loaded&) const = default;
    static constexpr const char* typeName = "Loaded";
    static constexpr const char* sumName = "Shape";
    static constexpr const char* caseName = "loaded";
    // The JSON key that carries caseName beside the fields, as in
    // {"runtimeType":"loaded","count":4}.
    static constexpr const char* tagKey = "runtimeType";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("count", "count", &Loaded::count) };
        return table;
    }
};

using Shape = std::variant<Initial, Loaded>;

/// Local time is `zone` while this lives.
class LocalZone {
public:
    // The initialisers save the old state before the body changes it. TZ belongs to the whole
    // process, so other code that uses local time sees the change as well.
    explicit LocalZone(const char* zone)
        : m_old(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; without it, conversions could go on using the former
        // zone.
        tzset();
    }
    // Runs on every way out of a test, including the early return of a failed QCOMPARE, so the
    // next test does not inherit the zone.
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    // Kept apart from m_old because an empty TZ and an unset one read the same through qgetenv,
    // yet tzset treats them differently.
    bool m_had;
};

} // namespace

class ValueRecordTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodingRules_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failingPath"); // empty: decodes

        QTest::newRow("minimal") << QByteArray(R"({"id":1,"first_name":"Ada"})") << "";
        // Any number written with a point or an exponent is a real in JSON, so 1.0 and 1e2 are
        // refused for an integer even though their values are whole.
        QTest::newRow("integer as 1.0") << QByteArray(R"({"id":1.0,"first_name":"Ada"})") << "id";
        QTest::newRow("integer as 1e2") << QByteArray(R"({"id":1e2,"first_name":"Ada"})") << "id";
        QTest::newRow("integer as text") << QByteArray(R"({"id":"1","first_name":"Ada"})") << "id";
        QTest::newRow("required missing") << QByteArray(R"({"id":1})") << "first_name";
        QTest::newRow("required null")
            << QByteArray(R"({"id":1,"first_name":null})") << "first_name";
        QTest::newRow("required other kind")
            << QByteArray(R"({"id":1,"first_name":3})") << "first_name";
        QTest::newRow("optional null")
            << QByteArray(R"({"id":1,"first_name":"A","nickname":null})") << "";
        // null counts as absent for a field with a default, so tags becomes an empty list. An
        // object in its place, as in the next row, is an error.
        QTest::newRow("list null gives default")
            << QByteArray(R"({"id":1,"first_name":"A","tags":null})") << "";
        QTest::newRow("list of other kind")
            << QByteArray(R"({"id":1,"first_name":"A","tags":{}})") << "tags";
        // Indexes count from zero: the second tag is the bad one, hence tags[1].
        QTest::newRow("nested element bad")
            << QByteArray(R"({"id":1,"first_name":"A","tags":[{"label":"x"},{"label":2}]})")
            << "tags[1].label";
        QTest::newRow("enum wire string")
            << QByteArray(R"({"id":1,"first_name":"A","colour":"Dark Red"})") << "";
        QTest::newRow("enum case matters")
            << QByteArray(R"({"id":1,"first_name":"A","colour":"dark red"})") << "colour";
        QTest::newRow("enum value name is no wire string")
            << QByteArray(R"({"id":1,"first_name":"A","colour":"darkRed"})") << "colour";
        QTest::newRow("unknown key ignored")
            << QByteArray(R"({"id":1,"first_name":"A","extra":[1]})") << "";
        QTest::newRow("date alone")
            << QByteArray(R"({"id":1,"first_name":"A","seen":"2024-02-29"})") << "";
        QTest::newRow("date-time not ISO")
            << QByteArray(R"({"id":1,"first_name":"A","seen":"29/02/2024"})") << "seen";
        // 2023 was not a leap year. The text has the right shape, so the calendar has to be
        // checked too.
        QTest::newRow("impossible date")
            << QByteArray(R"({"id":1,"first_name":"A","seen":"2023-02-29"})") << "seen";
        // The reverse of the integer rule: a decimal field takes the whole number 2.
        QTest::newRow("decimal takes integer")
            << QByteArray(R"({"id":1,"first_name":"A","score":2})") << "";
        // This fails at the root, where the path is empty, so the column alone cannot mark it as a
        // failure. decodingRules tells it apart by the opening bracket.
        QTest::newRow("root not an object") << QByteArray(R"([1])") << "";
    }

    void decodingRules()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, failingPath);
        const bool rootIsArray = json.startsWith('[');
        try {
            fromJsonText<Sample>(json);
            QVERIFY2(failingPath.isEmpty() && !rootIsArray, "decoded but should have failed");
        } catch (const DecodingError& e) {
            // A failure is right only if the row names a path or has an array as its root. For the
            // array the path must come out empty.
            QVERIFY2(!failingPath.isEmpty() || rootIsArray, qPrintable(e.text()));
            QCOMPARE(e.path(), failingPath);
        }
    }

    void keysInAnyOrder_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("in field order") << QByteArray(
            R"({"id":7,"first_name":"Ada","nickname":"A","colour":"sky","score":2.5})");
        QTest::newRow("reversed") << QByteArray(
            R"({"score":2.5,"colour":"sky","nickname":"A","first_name":"Ada","id":7})");
        // The object under the unknown key y has an id of its own. Skipping y must also skip what
        // is inside, or id would become 8.
        QTest::newRow("shuffled, unknown keys between")
            << QByteArray(R"({"nickname":"A","x":1,"id":7,"score":2.5,"y":{"id":8},)"
                          R"("first_name":"Ada","colour":"sky"})");
        // id is 1 first and 7 later; the result must hold 7.
        QTest::newRow("a key twice, the last counts") << QByteArray(
            R"({"id":1,"first_name":"Ada","id":7,"nickname":"A","colour":"sky","score":2.5})");
    }

    void keysInAnyOrder()
    {
        QFETCH(QByteArray, json);
        // Members not listed here keep their initial values, so the comparison also shows that the
        // absent keys left tags, seen and password empty.
        const Sample expected {
            .id = 7, .firstName = "Ada", .nickname = "A", .colour = Colour::sky, .score = 2.5
        };
        QCOMPARE(fromJsonText<Sample>(json), expected);
    }

    void errorNamesPathButNeverTheValue()
    {
        try {
            fromJsonText<Sample>(R"({"id":1,"first_name":"Ada","colour":"Secret Diagnosis"})");
            QFAIL("should fail");
        } catch (const DecodingError& e) {
            QVERIFY(e.text().contains(u"colour"));
            QVERIFY(!e.text().contains(u"Secret Diagnosis"));
        }
    }

    void decodedValues()
    {
        const auto s = fromJsonText<Sample>(
            R"({"id":9007199254740993,"first_name":"Ada","tags":[{"label":"a"}],"colour":"sky",)"
            R"("seen":"2024-05-01T10:00:00.5+02:00","password":"hunter2"})");
        // 9007199254740993 is 2^53 + 1, which no double can hold. A detour through double would
        // give a neighbouring number.
        QCOMPARE(s.id, 9007199254740993LL);
        QCOMPARE(s.nickname, std::nullopt);
        QCOMPARE(s.tags, QList<Tag> { Tag { "a" } });
        QCOMPARE(s.colour, Colour::sky);
        // A time with an offset is converted to UTC: 10:00:00.5 at +02:00 becomes 08:00:00.500.
        QCOMPARE(s.seen->timeSpec(), Qt::UTC);
        QCOMPARE(s.seen->time(), QTime(8, 0, 0, 500));
        const auto local
            = fromJsonText<Sample>(R"({"id":1,"first_name":"A","seen":"2024-05-01T10:00:00"})");
        // Without a zone the clock time is kept as it is and marked as local.
        QCOMPARE(local.seen->timeSpec(), Qt::LocalTime);
        QCOMPARE(local.seen->time(), QTime(10, 0));
    }

    void isoDateTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: no date-time

        const QDate may1(2024, 5, 1);
        const auto utc = [&](int h, int m, int s = 0, int ms = 0) {
            return QDateTime(may1, QTime(h, m, s, ms), Qt::UTC);
        };
        const auto local
            = [&](int h, int m = 0) { return QDateTime(may1, QTime(h, m), Qt::LocalTime); };
        QTest::newRow("utc with millis") << "2024-05-01T10:30:00.000Z" << utc(10, 30);
        // The fraction is read by position: .5 is 500 ms, not 5 ms. A small z is accepted.
        QTest::newRow("fraction is tenths") << "2024-05-01T10:30:00.5z" << utc(10, 30, 0, 500);
        // A comma may stand for the point, and ,12345 gives 123 ms.
        QTest::newRow("fraction past millis, comma")
            << "2024-05-01T10:30:00,12345Z" << utc(10, 30, 0, 123);
        QTest::newRow("offset with colon") << "2024-05-01T10:30:00+02:00" << utc(8, 30);
        // 10:30 at +05:30 is 05:00 UTC.
        QTest::newRow("compact time and offset") << "2024-05-01T103000+0530" << utc(5, 0);
        // A negative offset is added back: 10:30 at -01 is 11:30 UTC.
        QTest::newRow("offset hours only, space") << "2024-05-01 10:30:00 -01" << utc(11, 30);
        QTest::newRow("hours alone") << "2024-05-01T10" << local(10);
        QTest::newRow("no zone is local") << "2024-05-01 10:30" << local(10, 30);
        QTest::newRow("date alone") << "2024-05-01" << local(0);
        // A year of six digits is accepted with a sign; the seven-digit row below is refused.
        QTest::newRow("signed six-digit year") << "+002024-05-01" << local(0);
        // One line break at the end is tolerated, but two are not, and neither is a trailing
        // space.
        QTest::newRow("one final line break") << "2024-05-01T10:30Z\n" << utc(10, 30);
        QTest::newRow("two line breaks") << "2024-05-01\n\n" << QDateTime();
        QTest::newRow("T without time") << "2024-05-01T" << QDateTime();
        QTest::newRow("trailing space") << "2024-05-01 " << QDateTime();
        // A zone is accepted only after a time.
        QTest::newRow("zone without time") << "2024-05-01Z" << QDateTime();
        QTest::newRow("one-digit month") << "2024-5-01" << QDateTime();
        QTest::newRow("seven-digit year") << "1234567-05-01" << QDateTime();
        QTest::newRow("colon without minutes") << "2024-05-01T10:" << QDateTime();
        QTest::newRow("hour 24") << "2024-05-01T24:00" << QDateTime();
        QTest::newRow("point without fraction") << "2024-05-01T10:30:00.Z" << QDateTime();
        QTest::newRow("one-digit offset") << "2024-05-01T10:30+2" << QDateTime();
        // These are full-width digits. QChar::isDigit is true for them, so a check based on it
        // would let this row through; only ASCII digits may count.
        QTest::newRow("other digits") << QString::fromUtf8("２０２４-05-01") << QDateTime();
    }

    void isoDateTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = parseIsoDateTime(text);
        // An invalid QDateTime in the row stands for text that must give no value.
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed) {
            QCOMPARE(*parsed, expected);
            // QDateTime's == compares moments, so a local time and a UTC time can be equal. The
            // kind of time needs a check of its own.
            QCOMPARE(parsed->timeSpec(), expected.timeSpec());
        }
        // Decoding reads the UTF-8 of the answer by the same rules.
        const QByteArray json = R"({"id":1,"first_name":"A","seen":)"
            + QByteArray::fromStdString(
                boost::json::serialize(boost::json::value(text.toStdString())))
            + "}";
        try {
            // Both sides are optionals, so this compares whether there is a value as well as the
            // moment.
            QVERIFY(fromJsonText<Sample>(json).seen == parsed);
        } catch (const DecodingError& e) {
            // Decoding may fail only on a text that parseIsoDateTime refused too.
            QVERIFY2(!parsed, qPrintable(e.text()));
            QCOMPARE(e.path(), QStringLiteral("seen"));
        }
    }

    // In São Paulo the clocks went from 23:59:59 on 3 November 2018 to 01:00 on the 4th:
    // that day has no local midnight.
    void dateAloneWhereMidnightDoesNotExist()
    {
        // Set before decoding, because local midnight is looked up in the zone in force at that
        // time.
        const LocalZone saoPaulo("America/Sao_Paulo");
        const auto s = fromJsonText<Sample>(R"({"id":1,"first_name":"A","seen":"2018-11-04"})");
        QVERIFY(s.seen->isValid());
        QCOMPARE(s.seen->timeSpec(), Qt::LocalTime);
        QCOMPARE(s.seen->date(), QDate(2018, 11, 4));
        // The day's first existing moment takes the place of the missing midnight.
        QCOMPARE(s.seen->time(), QTime(1, 0));
        // An invalid QDateTime turns into empty text, which would lose the date without any error.
        QVERIFY(!toJson(s).as_object().at("seen").as_string().empty());
        QCOMPARE(fromJson<Sample>(toJson(s)), s);
        // A time the local clock never showed is refused, not taken as an invalid value.
        try {
            fromJsonText<Sample>(R"({"id":1,"first_name":"A","seen":"2018-11-04T00:30:00"})");
            QFAIL("decoded a local time that does not exist");
        } catch (const DecodingError& e) {
            QCOMPARE(e.path(), QStringLiteral("seen"));
        }
    }

    void encodingKeepsFieldOrderAndRoundTrips()
    {
        // nickname, score and password are left unset to show how each is written.
        Sample s { .id = 3,
            .firstName = "Ada",
            .tags = { Tag { "x" } },
            .colour = Colour::darkRed,
            .seen = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC) };
        // Empty optionals are written as null and not left out. The date keeps three digits of
        // milliseconds even when they are zero.
        QCOMPARE(toJsonText(s),
            QByteArray(
                R"({"id":3,"first_name":"Ada","nickname":null,"tags":[{"label":"x"}],)"
                R"("colour":"Dark Red","seen":"2024-01-02T03:04:05.000Z","score":null,"password":""})"));
        QCOMPARE(fromJson<Sample>(toJson(s)), s);
    }

    void textForm()
    {
        Sample s {
            .id = 3, .firstName = "Ada", .colour = Colour::sky, .score = 1.0, .password = "hunter2"
        };
        // Uses member names, not JSON keys. The whole score keeps its ".0", and the password
        // appears as *** though it has a value.
        QCOMPARE(textOf(s),
            QStringLiteral("Sample(id: 3, firstName: Ada, nickname: null, tags: [], "
                           "colour: Colour.sky, seen: null, score: 1.0, password: ***)"));
        QCOMPARE(textOf(Shape { Initial {} }), QStringLiteral("Shape.initial()"));
        QCOMPARE(textOf(Shape { Loaded { 2 } }), QStringLiteral("Shape.loaded(count: 2)"));
    }

    void sumTypesByTag()
    {
        // The tag picks the alternative whose caseName matches, and the other keys then fill its
        // fields.
        QCOMPARE(
            fromJsonText<Shape>(R"({"runtimeType":"loaded","count":4})"), Shape { Loaded { 4 } });
        QCOMPARE(toJsonText(Shape { Loaded { 4 } }),
            QByteArray(R"({"runtimeType":"loaded","count":4})"));
        // An unknown tag is an error; it does not fall back to the first alternative.
        QVERIFY_THROWS_EXCEPTION(DecodingError, fromJsonText<Shape>(R"({"runtimeType":"other"})"));
    }

    void qmlView()
    {
        const QVariantMap view = toVariant(Shape { Loaded { 2 } }).toMap();
        // In the QML view the alternative is given under "case" and not under the JSON tag key.
        QCOMPARE(view.value("case").toString(), QStringLiteral("loaded"));
        QCOMPARE(view.value("count").toLongLong(), 2);
        const QVariantMap sample = toVariant(Sample { .id = 1, .colour = Colour::darkRed }).toMap();
        // QML gets the name used in code, where JSON would have "Dark Red".
        QCOMPARE(sample.value("colour").toString(), QStringLiteral("darkRed"));
        // value() gives an invalid QVariant for a missing key as well, so either form of an empty
        // optional passes.
        QVERIFY(!sample.value("nickname").isValid());
    }

    // What QML hands back reads as the value again, as a map or wrapped as a JavaScript
    // value (compiled QML passes objects so).
    void qmlValuesReadBack()
    {
        const Sample sample { .id = 1, .colour = Colour::darkRed };
        const QVariant view = toVariant(sample);
        // Declared before `wrapped`, so the engine outlives the JavaScript value made from it.
        QJSEngine engine;
        // The variant now holds a QJSValue and not a map, so fromVariant has to unwrap it before
        // reading the fields.
        const QVariant wrapped = QVariant::fromValue(engine.toScriptValue(view));
        // The view has the colour as "darkRed", so reading it back goes by the name in code and
        // not by the JSON string.
        QCOMPARE(fromVariant<Sample>(view, "test", QString()), sample);
        QCOMPARE(fromVariant<Sample>(wrapped, "test", QString()), sample);
    }
};

ZQV_GUILESS_TEST_MAIN(ValueRecordTest)
#include "value_record_test.moc"
