#include "core/models/value_record.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <limits>

namespace zqv {

QString JsonPath::text() const
{
    QList<const JsonPath*> chain;
    for (const JsonPath* p = this; p; p = p->parent)
        chain.prepend(p);
    QString out;
    for (const JsonPath* p : chain) {
        if (p->key)
            out += (out.isEmpty() ? QString() : QStringLiteral(".")) + QString::fromUtf8(p->key);
        else if (p->index >= 0)
            out += QStringLiteral("[%1]").arg(p->index);
    }
    return out;
}

void failDecoding(const char* typeName, const JsonPath& path, const char* problem)
{
    throw DecodingError(QString::fromUtf8(typeName), path.text(), QString::fromUtf8(problem));
}

QString decodeText(const json::value& v, const char* owner, const JsonPath& path)
{
    if (!v.is_string())
        failDecoding(owner, path, "expected a text");
    const auto& s = v.get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

qint64 decodeInteger(const json::value& v, const char* owner, const JsonPath& path)
{
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64() && v.get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(v.get_uint64());
    failDecoding(owner, path, "expected a whole number");
}

double decodeDecimal(const json::value& v, const char* owner, const JsonPath& path)
{
    if (!v.is_number())
        failDecoding(owner, path, "expected a number");
    return v.to_number<double>();
}

bool decodeBoolean(const json::value& v, const char* owner, const JsonPath& path)
{
    if (!v.is_bool())
        failDecoding(owner, path, "expected true or false");
    return v.get_bool();
}

const json::value* findKey(const json::object& object, const char* key, std::size_t& next)
{
    const json::string_view wanted(key);
    if (next < object.size()) {
        const json::key_value_pair& guess = object.begin()[next];
        if (guess.key() == wanted) {
            ++next;
            return &guess.value();
        }
    }
    const auto found = object.find(wanted);
    if (found == object.end())
        return nullptr;
    next = std::size_t(found - object.begin()) + 1;
    return &found->value();
}

namespace {

// A hand-written reader of the ISO-8601 forms parseIsoDateTime takes: dates sit in every
// record of a listing, and a regular expression costs more than the rest of their decoding.
// Only ASCII is ever matched, so it reads UTF-8 and UTF-16 text alike.
template <class Char> class IsoReader {
public:
    IsoReader(const Char* begin, const Char* end)
        : m_at(begin)
        , m_end(end)
    {
    }

    std::optional<QDateTime> read()
    {
        int sign = 1;
        if (m_at < m_end && (*m_at == '+' || *m_at == '-'))
            sign = *m_at++ == '-' ? -1 : 1;
        int year = 0;
        const int yearDigits = digits(6, year);
        int month = 0, day = 0;
        if (yearDigits < 4 || !take('-') || digits(2, month) != 2 || !take('-')
            || digits(2, day) != 2)
            return std::nullopt;
        int hour = 0, minute = 0, second = 0, ms = 0;
        int zoneSign = 0, zoneMinutes = 0;
        bool hasTime = false;
        if (m_at < m_end && (*m_at == 'T' || *m_at == ' ') && isDigitPair(m_at + 1)) {
            ++m_at;
            hasTime = true;
            digits(2, hour);
            if (optionalPair(minute) && optionalPair(second) && m_at + 1 < m_end
                && (*m_at == '.' || *m_at == ',') && isDigit(m_at[1])) {
                ++m_at;
                // Milliseconds: the first three digits, ".5" being 500.
                int places = 0;
                for (; m_at < m_end && isDigit(*m_at); ++m_at)
                    if (places < 3) {
                        ms = ms * 10 + (*m_at - '0');
                        ++places;
                    }
                for (; places < 3; ++places)
                    ms *= 10;
            }
            if (m_at < m_end && isSpace(*m_at))
                ++m_at;
            if (m_at < m_end && (*m_at == 'Z' || *m_at == 'z')) {
                ++m_at;
                zoneSign = 1;
            } else if (m_at < m_end && (*m_at == '+' || *m_at == '-') && isDigitPair(m_at + 1)) {
                zoneSign = *m_at++ == '-' ? -1 : 1;
                int hours = 0, minutes = 0;
                digits(2, hours);
                optionalPair(minutes);
                zoneMinutes = hours * 60 + minutes;
            }
        }
        // Anything but one final line break after the value makes it no date.
        if (m_at < m_end && !(*m_at == '\n' && m_at + 1 == m_end))
            return std::nullopt;
        const QDate date(sign * year, month, day);
        const QTime time(hour, minute, second, ms);
        if (!date.isValid() || !time.isValid())
            return std::nullopt;
        if (zoneSign == 0) {
            // A date alone is the start of that day: where the clocks go forward at midnight,
            // local midnight does not exist. A local time the clock never showed is no date.
            const QDateTime local
                = hasTime ? QDateTime(date, time, Qt::LocalTime) : date.startOfDay(Qt::LocalTime);
            if (!local.isValid())
                return std::nullopt;
            return local;
        }
        return QDateTime(date, time, Qt::UTC).addSecs(-zoneSign * zoneMinutes * 60);
    }

private:
    static bool isDigit(Char c) { return c >= '0' && c <= '9'; }
    static bool isSpace(Char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    bool isDigitPair(const Char* at) const
    {
        return at + 1 < m_end && isDigit(at[0]) && isDigit(at[1]);
    }
    bool take(char c)
    {
        if (m_at >= m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    /// Reads up to `most` digits into `value`; returns how many.
    int digits(int most, int& value)
    {
        int n = 0;
        value = 0;
        for (; n < most && m_at < m_end && isDigit(*m_at); ++n)
            value = value * 10 + (*m_at++ - '0');
        return n;
    }
    /// An optional colon and two digits; false (nothing read) when they are not there.
    bool optionalPair(int& value)
    {
        const Char* from = m_at < m_end && *m_at == ':' ? m_at + 1 : m_at;
        if (!isDigitPair(from))
            return false;
        m_at = from;
        digits(2, value);
        return true;
    }

    const Char* m_at;
    const Char* m_end;
};

template <class Char> std::optional<QDateTime> readIsoDateTime(const Char* begin, const Char* end)
{
    return IsoReader<Char>(begin, end).read();
}

} // namespace

QDateTime decodeDateTime(const json::value& v, const char* owner, const JsonPath& path)
{
    if (!v.is_string())
        failDecoding(owner, path, "expected a text");
    const auto& s = v.get_string();
    const auto parsed = readIsoDateTime(s.data(), s.data() + s.size());
    if (!parsed)
        failDecoding(owner, path, "expected an ISO-8601 date-time");
    return *parsed;
}

std::optional<QDateTime> parseIsoDateTime(QStringView text)
{
    return readIsoDateTime(text.utf16(), text.utf16() + text.size());
}

QString formatIsoDateTime(const QDateTime& value)
{
    const QString base = value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return value.timeSpec() == Qt::UTC ? base + u'Z' : base;
}

QString dateTimeText(const QDateTime& value)
{
    const QString base = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return value.timeSpec() == Qt::UTC ? base + u'Z' : base;
}

QString decimalText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value); // "inf", "-inf", "nan"
    // The shortest digits that read back the same value, written out in full, never in
    // exponent form ("100.0", not "1e+02"), and always with a decimal point ("12.0").
    char buffer[400]; // the longest fixed form of a double is some 330 characters
    const char* end
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

json::string toJsonString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return json::string(json::string_view(utf8.constData(), std::size_t(utf8.size())));
}

QVariant jsonToVariant(const json::value& value)
{
    const std::string text = json::serialize(value);
    return QJsonDocument::fromJson(QByteArray("[") + QByteArray::fromStdString(text) + "]")
        .toVariant()
        .toList()
        .value(0);
}

} // namespace zqv
