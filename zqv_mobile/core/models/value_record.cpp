#include "core/models/value_record.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>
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

QDateTime decodeDateTime(const json::value& v, const char* owner, const JsonPath& path)
{
    const auto parsed = parseIsoDateTime(decodeText(v, owner, path));
    if (!parsed)
        failDecoding(owner, path, "expected an ISO-8601 date-time");
    return *parsed;
}

std::optional<QDateTime> parseIsoDateTime(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-(\d{2})-(\d{2})(?:[T ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?)"
        R"(\s?(Z|z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    QString fraction = m.captured(7);
    const int ms = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, u'0').toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty()) {
        // A date alone is the start of that day: where the clocks go forward at midnight,
        // local midnight does not exist and would make an invalid value.
        const QDateTime local = m.captured(4).isEmpty() ? date.startOfDay(Qt::LocalTime)
                                                        : QDateTime(date, time, Qt::LocalTime);
        if (!local.isValid())
            return std::nullopt;
        return local;
    }
    QDateTime utc(date, time, Qt::UTC);
    if (zone != u"Z" && zone != u"z") {
        const int sign = zone.startsWith(u'-') ? -1 : 1;
        const QString digits = zone.mid(1).remove(u':');
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        utc = utc.addSecs(-sign * (hours * 3600 + minutes * 60));
    }
    return utc;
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
    QString text = QString::number(value, 'g', 17);
    // Shortest form that reads back the same value, and always a decimal point ("1.0").
    for (int precision = 1; precision <= 17; ++precision) {
        const QString candidate = QString::number(value, 'g', precision);
        if (candidate.toDouble() == value) {
            text = candidate;
            break;
        }
    }
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u"inf") && !text.contains(u"nan"))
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
