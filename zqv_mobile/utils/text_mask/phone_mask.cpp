/*
 * Fits the digits of a text into a mask and drops whatever else was typed. The output ends with
 * the mask, at maxMaskLength, when the digits run out, or at the first digit the pattern refuses.
 */
#include "utils/text_mask/phone_mask.h"

namespace zqv {

namespace {
// The length of the one mask in use, "000-000-0000".
constexpr qsizetype maxMaskLength = 12;
} // namespace

PhoneMask::PhoneMask(QString mask, QString pattern)
    : m_mask(std::move(mask))
    , m_patternText(std::move(pattern))
    , m_pattern(m_patternText)
{
}

QString PhoneMask::apply(const QString& text) const
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);

    QString out;
    qsizetype next = 0;
    // With the mask 000-000-0000, 5551 gives 555-1, while 555 stays 555: next has reached the
    // digit count before the dash is copied.
    for (qsizetype i = 0; i < m_mask.size() && i < maxMaskLength && next < digits.size(); ++i) {
        const QChar m = m_mask.at(i);
        if (m != QLatin1Char('0')) {
            out.append(m);
            continue;
        }
        const QString digit(digits.at(next++));
        if (!m_pattern.isValid() || !m_pattern.match(digit).hasMatch())
            break;
        out.append(digit);
    }
    return out;
}

QString PhoneMask::toString() const
{
    return QStringLiteral("[PhoneMask mask: %1]").arg(m_mask);
}

} // namespace zqv
