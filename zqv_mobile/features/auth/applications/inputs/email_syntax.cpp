#include "features/auth/applications/inputs/email_syntax.h"

#include <QString>

namespace zqv {

namespace {

bool isWideChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x00A0 && u <= 0xD7FF) || (u >= 0xF900 && u <= 0xFDCF)
        || (u >= 0xFDF0 && u <= 0xFFEF);
}

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || isWideChar(c);
}

bool isLetterOrDigit(QChar c)
{
    return isLetter(c) || (c >= u'0' && c <= u'9');
}

/// Characters a domain may hold between the first and the last of a label.
bool isDomainChar(QChar c)
{
    return isLetterOrDigit(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~';
}

bool isAtomChar(QChar c)
{
    static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
    return isLetterOrDigit(c) || specials.contains(c);
}

bool isQuotedText(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x01 && u <= 0x08) || u == 0x0B || u == 0x0C || (u >= 0x0E && u <= 0x1F)
        || u == 0x7F || u == u'!' || (u >= 0x23 && u <= 0x5B) || (u >= 0x5D && u <= 0x7E)
        || isWideChar(c);
}

bool isQuotedPairChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x01 && u <= 0x09) || u == 0x0B || u == 0x0C || (u >= 0x0D && u <= 0x7F)
        || isWideChar(c);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

/// One or more atoms joined by single dots.
bool isDotAtom(QStringView local)
{
    if (local.isEmpty() || local.front() == u'.' || local.back() == u'.')
        return false;
    QChar previous;
    for (QChar c : local) {
        if (c == u'.' ? previous == u'.' : !isAtomChar(c))
            return false;
        previous = c;
    }
    return true;
}

/// Skips folding white space at `i` (blanks, or blanks CR LF blanks); false when a CR LF is
/// not followed by a blank.
bool skipFoldingSpace(QStringView s, qsizetype& i)
{
    qsizetype j = i;
    while (j < s.size() && isBlank(s[j]))
        ++j;
    if (j + 1 < s.size() && s[j] == u'\r' && s[j + 1] == u'\n') {
        j += 2;
        if (j >= s.size() || !isBlank(s[j]))
            return false;
        while (j < s.size() && isBlank(s[j]))
            ++j;
    }
    i = j;
    return true;
}

/// A quoted local part at the start of `s`; gives the index just past its closing quote.
qsizetype quotedStringEnd(QStringView s)
{
    qsizetype i = 1; // past the opening quote
    while (true) {
        if (!skipFoldingSpace(s, i) || i >= s.size())
            return -1;
        const QChar c = s[i];
        if (c == u'"')
            return i + 1;
        if (c == u'\\') {
            if (i + 1 >= s.size() || !isQuotedPairChar(s[i + 1]))
                return -1;
            i += 2;
        } else if (isQuotedText(c)) {
            ++i;
        } else {
            return -1;
        }
    }
}

/// Labels each followed by a dot, then a last label beginning and ending with a letter.
/// Labels may hold dots inside, so this reduces to: every character a domain character,
/// the first a letter or digit, the last a letter, and some dot with a letter or digit
/// before it and a letter after it.
bool isDomain(QStringView domain)
{
    if (domain.size() < 3 || !isLetterOrDigit(domain.front()) || !isLetter(domain.back()))
        return false;
    bool split = false;
    for (qsizetype i = 0; i < domain.size(); ++i) {
        if (!isDomainChar(domain[i]))
            return false;
        if (domain[i] == u'.' && i > 0 && i + 1 < domain.size() && isLetterOrDigit(domain[i - 1])
            && isLetter(domain[i + 1]))
            split = true;
    }
    return split;
}

} // namespace

bool isEmailAddress(QStringView text)
{
    const QString lower = text.toString().toLower();
    const QStringView s(lower);
    qsizetype at = -1;
    if (s.startsWith(u'"')) {
        at = quotedStringEnd(s);
        if (at < 0 || at >= s.size() || s[at] != u'@')
            return false;
    } else {
        at = s.indexOf(u'@');
        if (at < 0 || !isDotAtom(s.first(at)))
            return false;
    }
    return isDomain(s.sliced(at + 1));
}

} // namespace zqv
