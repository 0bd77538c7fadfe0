/*
 * Holds the one table from severity code to badge, which the QML accessors for label, colour and
 * text look up afresh at each call, and the formatting of drug names and product pictures.
 */
#include "features/drugs_interaction/presentation/widgets/severity_badge_style.h"

#include "core/models/variant_decoding.h"
#include "features/drugs/data/models/drug_product_image/drug_product_image.h"
#include "utils/string_extentions.h"

namespace zqv {

SeverityBadgeStyle severityBadgeStyle(qint64 severity)
{
    switch (severity) {
    case -1:
        // The one case that hides the text; the others leave the third member at its default of
        // true. fromRgba keeps the alpha byte, so the leading FF makes the fill opaque.
        return { QStringLiteral("Not Found"), QColor::fromRgba(0xFF9CA3AF), false };
    case 1:
        return { QStringLiteral("Minor"), QColor::fromRgba(0xFFFACC15) };
    case 2:
        return { QStringLiteral("Moderate"), QColor::fromRgba(0xFFCA8A04) };
    case 3:
        return { QStringLiteral("Major"), QColor::fromRgba(0xFFEF4444) };
    default:
        return { QStringLiteral("Unknown"), QColor::fromRgba(0xFF6B7280) };
    }
}

QString DrugInteractionFormat::drugName(const QString& name) const
{
    return toCapitalized(name);
}

QString DrugInteractionFormat::mainImage(const QVariant& images) const
{
    try {
        return mainImageOf(fromVariant<QList<DrugProductImage>>(
                               images, "DrugVendorProduct", QStringLiteral("images")))
            .value_or(QString());
    } catch (const DecodingError&) {
        // Images that cannot be decoded count as no picture, so a DecodingError does not reach
        // QML.
        return {};
    }
}

} // namespace zqv

#include "moc_severity_badge_style.cpp"
