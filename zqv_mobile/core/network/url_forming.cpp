#include "core/network/url_forming.h"

#include "core/network/request_error.h"

#include <algorithm>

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
    out += QChar::fromLatin1(hex[byte >> 4]);
    out += QChar::fromLatin1(hex[byte & 0xF]);
}

void appendQueryByte(QString& out, char c)
{
    if (isUnreserved(c))
        out += QChar::fromLatin1(c);
    else if (c == ' ')
        out += u'+';
    else
        appendEscaped(out, static_cast<unsigned char>(c));
}

/// Appends what encodeQueryComponent gives for `value`.
void appendQueryComponent(QString& out, QStringView value)
{
    // ASCII text is its own UTF-8; other text goes through the UTF-8 encoder, surrogates and
    // all.
    if (std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        for (QChar c : value)
            appendQueryByte(out, char(c.unicode()));
    } else {
        const QByteArray utf8 = value.toUtf8();
        for (char c : utf8)
            appendQueryByte(out, c);
    }
}

/// RFC 3986 section 5.2.4 in place on the `size` characters at `chars`; returns the size of
/// the result. The output never outgrows the input read so far, so both share the buffer.
qsizetype resolveDotSegments(QChar* chars, qsizetype size)
{
    const auto at = [&](qsizetype i, char16_t c) { return i < size && chars[i] == c; };
    qsizetype read = 0;
    qsizetype write = 0;
    // Before the first "/": leading "../" and "./" go, a lone "." or ".." too; any other
    // first segment is kept as it is.
    while (read < size && chars[read] != u'/') {
        if (at(read, u'.') && at(read + 1, u'.') && at(read + 2, u'/')) {
            read += 3;
        } else if (at(read, u'.') && at(read + 1, u'/')) {
            read += 2;
        } else if (size - read <= 2 && at(read, u'.') && (size - read == 1 || at(read + 1, u'.'))) {
            read = size;
        } else {
            while (read < size && chars[read] != u'/')
                chars[write++] = chars[read++];
        }
    }
    // From here on the rest starts with "/": "/." and "/.." segments are resolved, others
    // copied.
    while (read < size) {
        qsizetype next = read + 1;
        while (next < size && chars[next] != u'/')
            ++next;
        const qsizetype length = next - read - 1;
        const bool dot = length == 1 && chars[read + 1] == u'.';
        const bool dotDot = length == 2 && chars[read + 1] == u'.' && chars[read + 2] == u'.';
        if (dot || dotDot) {
            if (dotDot) { // drops the last output segment with its "/"
                while (write > 0 && chars[write - 1] != u'/')
                    --write;
                if (write > 0)
                    --write;
            }
            if (next == size) // a final "/." or "/.." leaves its "/"
                chars[write++] = u'/';
        } else {
            while (read < next)
                chars[write++] = chars[read++];
        }
        read = next;
    }
    return write;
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
    // The encoded forms too: a server or proxy that decodes twice would resolve them.
    const QString decoded = QUrl::fromPercentEncoding(value.toUtf8());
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
    QString out;
    out.reserve(value.size());
    appendQueryComponent(out, value);
    return out;
}

QString removeDotSegments(const QString& path)
{
    QString out = path;
    out.truncate(resolveDotSegments(out.data(), out.size()));
    return out;
}

QString formUrl(const HttpRequest& request)
{
    QString url;
    if (request.path.startsWith(u"http:", Qt::CaseInsensitive)
        || request.path.startsWith(u"https:", Qt::CaseInsensitive)) {
        url = request.path;
    } else {
        url.reserve(request.baseUrl.size() + request.path.size() + 32);
        url += request.baseUrl;
        url += request.path;
        // Only a URL with a single ":/" is touched: every "//" after it becomes "/", pairs
        // taken from the left ("///" gives "//").
        const qsizetype scheme = url.indexOf(u":/");
        if (scheme >= 0 && url.indexOf(u":/", scheme + 2) < 0) {
            qsizetype read = url.indexOf(u"//", scheme + 2);
            if (read >= 0) {
                QChar* const chars = url.data();
                const qsizetype size = url.size();
                qsizetype write = read;
                while (read < size) {
                    const QChar c = chars[read++];
                    chars[write++] = c;
                    if (c == u'/' && read < size && chars[read] == u'/')
                        ++read;
                }
                url.truncate(write);
            }
        }
    }

    bool first = true;
    const bool hasQuery = url.contains(u'?');
    for (const QueryParameter& parameter : request.query) {
        for (const QString& text : parameter.value.texts()) {
            url += first ? (hasQuery ? u'&' : u'?') : u'&';
            first = false;
            appendQueryComponent(url, parameter.key);
            url += u'=';
            appendQueryComponent(url, text);
        }
    }

    // Only the path takes part in dot-segment resolution: find where it starts and ends.
    const qsizetype scheme = url.indexOf(u"://");
    const qsizetype pathStart = scheme < 0 ? 0 : url.indexOf(u'/', scheme + 3);
    if (pathStart < 0)
        return url;
    qsizetype pathEnd = pathStart;
    while (pathEnd < url.size() && url[pathEnd] != u'?' && url[pathEnd] != u'#')
        ++pathEnd;
    const qsizetype pathSize = pathEnd - pathStart;
    const qsizetype resolved = resolveDotSegments(url.data() + pathStart, pathSize);
    if (resolved < pathSize)
        url.remove(pathStart + resolved, pathSize - resolved);
    return url;
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    if (!a.isValid() || !b.isValid() || a.host().isEmpty() || b.host().isEmpty())
        return false;
    const auto defaultPort = [](const QUrl& u) {
        return u.port(u.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

} // namespace zqv
