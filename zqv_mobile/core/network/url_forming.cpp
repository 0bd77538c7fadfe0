/*
 * Builds request URLs as text and compares origins. Arguments are encoded byte by byte from their
 * UTF-8 form, with a narrower set of plain characters for query components than for path segments.
 * formUrl joins base and path, adds the encoded query and resolves dot segments last. It does not
 * encode the path, so values placed there must have gone through pathSegment first; a ".." value
 * would otherwise climb to another endpoint.
 */
#include "core/network/url_forming.h"

#include "core/network/request_error.h"

namespace zqv {

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

bool isSegmentCharacter(char c)
{
    static constexpr QByteArrayView extra = "!$&'()*+,;=:@";
    return isUnreserved(c) || extra.contains(c);
}

void appendEscaped(QString& out, unsigned char byte)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    out += u'%';
    // The byte comes in unsigned, because a negative char would shift to a negative index; 0xC3
    // gives %C3.
    out += QChar::fromLatin1(hex[byte >> 4]);
    out += QChar::fromLatin1(hex[byte & 0xF]);
}

} // namespace

QString encodePathSegment(QStringView value)
{
    const QByteArray utf8 = value.toUtf8();
    QString out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        if (isSegmentCharacter(c))
            out += QChar::fromLatin1(c);
        else
            appendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

QString pathSegment(const QString& value)
{
    // Joined with the slashes around it, an empty segment is collapsed into the path of
    // another endpoint.
    if (value.isEmpty())
        throw RequestError(QStringLiteral("a path parameter must not be empty"));
    // The encoded forms too: a server or proxy that decodes twice would resolve them.
    const QString decoded = QUrl::fromPercentEncoding(value.toUtf8());
    // "%2E%2e" decodes to ".." and is refused, while "a..b" passes, since the whole value has to
    // match.
    if (decoded == u"." || decoded == u"..")
        throw RequestError(QStringLiteral("a path parameter must not be a dot segment"));
    return encodePathSegment(value);
}

QString pathSegment(qint64 value)
{
    return QString::number(value);
}

QString encodeQueryComponent(QStringView value)
{
    const QByteArray utf8 = value.toUtf8();
    QString out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        // A literal plus must be escaped because a plus stands for a blank: "a b+c" becomes
        // "a+b%2Bc".
        if (isUnreserved(c))
            out += QChar::fromLatin1(c);
        else if (c == ' ')
            out += u'+';
        else
            appendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

// Moves the path from input to output segment by segment, and a ".." drops the last one moved: for
// "/a/b/../c" the output is "/a/b" when "/../c" is met, is cut to "/a" and ends as "/a/c".
QString removeDotSegments(const QString& path)
{
    QString input = path;
    QString output;
    while (!input.isEmpty()) {
        if (input.startsWith(u"../")) {
            input.remove(0, 3);
        } else if (input.startsWith(u"./")) {
            input.remove(0, 2);
        } else if (input.startsWith(u"/./")) {
            input.remove(0, 2);
        } else if (input == u"/.") {
            input = QStringLiteral("/");
        } else if (input.startsWith(u"/../") || input == u"/..") {
            input = input.size() == 3 ? QStringLiteral("/") : input.mid(3);
            const qsizetype cut = output.lastIndexOf(u'/');
            output.truncate(cut < 0 ? 0 : cut);
        } else if (input == u"." || input == u"..") {
            input.clear();
        } else {
            // The search skips a leading slash; from position 0 it would find that slash, move
            // nothing and loop for ever.
            const qsizetype next = input.indexOf(u'/', input.startsWith(u'/') ? 1 : 0);
            const qsizetype length = next < 0 ? input.size() : next;
            output += input.left(length);
            input.remove(0, length);
        }
    }
    return output;
}

QString formUrl(const HttpRequest& request)
{
    QString url;
    if (request.path.startsWith(u"http:", Qt::CaseInsensitive)
        || request.path.startsWith(u"https:", Qt::CaseInsensitive)) {
        url = request.path;
    } else {
        url = request.baseUrl + request.path;
        // Splitting at ":/" keeps one slash of the scheme's "://" out of the replacement, so only
        // later doubles shrink: a base ending in "/api/" and the path "/v1" meet as "/api/v1". A
        // URL with a second ":/" gives three parts and is left as joined.
        const QStringList parts = url.split(QStringLiteral(":/"));
        if (parts.size() == 2)
            url = parts[0] + QStringLiteral(":/")
                + QString(parts[1]).replace(QStringLiteral("//"), QStringLiteral("/"));
    }

    QStringList pairs;
    // An absent value or an empty list has no texts and adds no pair; a list of 1 and 2 under "id"
    // adds id=1&id=2.
    for (const QueryParameter& parameter : request.query) {
        const QString key = encodeQueryComponent(parameter.key);
        for (const QString& text : parameter.value.texts())
            pairs.append(key + u'=' + encodeQueryComponent(text));
    }
    if (!pairs.isEmpty())
        url += (url.contains(u'?') ? u'&' : u'?') + pairs.join(u'&');

    // Only the path takes part in dot-segment resolution: find where it starts and ends.
    const qsizetype scheme = url.indexOf(QStringLiteral("://"));
    const qsizetype pathStart = scheme < 0 ? 0 : url.indexOf(u'/', scheme + 3);
    if (pathStart < 0)
        return url;
    qsizetype pathEnd = url.size();
    // Whichever of the two comes first ends the path, so a ".." behind it stays as it is.
    for (QChar stop : { u'?', u'#' }) {
        const qsizetype at = url.indexOf(stop, pathStart);
        if (at >= 0 && at < pathEnd)
            pathEnd = at;
    }
    return url.left(pathStart) + removeDotSegments(url.mid(pathStart, pathEnd - pathStart))
        + url.mid(pathEnd);
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    if (!a.isValid() || !b.isValid() || a.host().isEmpty() || b.host().isEmpty())
        return false;
    // An https URL without a port thus equals one with port 443, and a plain http one equals port
    // 80.
    const auto defaultPort = [](const QUrl& u) {
        return u.port(u.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

} // namespace zqv
