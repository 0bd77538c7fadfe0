/*
 * Measures each blank-separated word on its own and keeps the largest advance, rounded up so that
 * a fractional width still fits.
 */
#include "utils/qml_strings.h"

#include <QFontMetricsF>
#include <cmath>

namespace zqv {

qreal Strings::widestWordWidth(const QString& text, const QFont& font) const
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& word : text.split(u' '))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    return std::ceil(widest);
}

} // namespace zqv

#include "moc_qml_strings.cpp"
