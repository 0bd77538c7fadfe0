/*
 * Turns an evidence level, a description or a search term into what QML shows: a colour, a label,
 * a fallback text or a MedGen address. Nothing is stored here, and the MedGen site is read from
 * the settings at each call.
 */
#include "features/diseases/presentation/widgets/disease_display.h"

#include "core/models/app_settings.h"
#include "utils/string_extentions.h"

namespace zqv {

QColor clinicalEvidenceColor(const QString& level)
{
    // Matching is exact and case-sensitive: "Actionable" falls through to transparent.
    if (level == u"actionable")
        return QColor::fromRgba(0xFFEF4444);
    if (level == u"significant")
        return QColor::fromRgba(0xFFCA8A04);
    if (level == u"notable")
        return QColor::fromRgba(0xFFFACC15);
    if (level == u"exploratory")
        return QColor::fromRgba(0xFF9CA3AF);
    return QColor(Qt::transparent);
}

QUrl medgenSearchUrl(const QString& origin, const QString& term)
{
    // Only the term is encoded, so "BRCA1 & 2" is sent as "BRCA1%20%26%202".
    return QUrl(origin + QStringLiteral("/medgen/?term=")
            + QString::fromLatin1(QUrl::toPercentEncoding(term)),
        QUrl::StrictMode);
}

QString DiseaseDisplay::evidenceLabel(const QString& level) const
{
    return toCapitalized(level);
}

QString DiseaseDisplay::description(const QString& text) const
{
    // Trimming serves the test only; other text keeps its outer blanks.
    return text.trimmed().isEmpty() ? QStringLiteral("No Description Available") : text;
}

QUrl DiseaseDisplay::medgenSearch(const QString& term) const
{
    return medgenSearchUrl(appSettings().sites.medgen, term);
}

} // namespace zqv

#include "moc_disease_display.cpp"
