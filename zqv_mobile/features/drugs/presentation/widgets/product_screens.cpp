/*
 * Supplies the tabs, price texts and shop links of the product screens. Free functions hold the
 * rules on typed values, and the ProductScreens methods wrap them for QML. On the way in,
 * decodedOr turns QML values into models and gives a fallback for what is absent or unreadable; on
 * the way out, tabs and links become maps. No state is kept here, so the tab list is built again
 * from the vendors at each call.
 */
#include "features/drugs/presentation/widgets/product_screens.h"

#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "core/models/variant_decoding.h"
#include "features/drugs/application/blocs/drug_vendors/drug_vendors_bloc.h"
#include "features/drugs/data/models/display_names.h"

#include <QDesktopServices>
#include <QJSValue>
#include <QUrl>

namespace zqv {

// An unset id never equals otherVendorId, so the "All" tab gives false here.
bool VendorSelectionModel::isShopTab() const
{
    return id == otherVendorId;
}

// The two fixed tabs are present even without vendors, and the vendor at index k sits at tab k +
// 1.
QList<VendorSelectionModel> vendorTabsOf(const QList<DrugProductVendor>& vendors)
{
    QList<VendorSelectionModel> tabs { { std::nullopt, QStringLiteral("All") } };
    for (const DrugProductVendor& vendor : vendors)
        tabs.append(VendorSelectionModel::fromVendor(vendor));
    tabs.append({ otherVendorId, QStringLiteral("Other") });
    return tabs;
}

bool isVendorTabEnabled(
    const VendorSelectionModel& tab, const std::optional<QList<qint64>>& enabledIds)
{
    // The order matters: `!tab.id` must come before `*tab.id`, which would read an empty optional
    // for "All". With enabled ids {4}, the tab of vendor 4 passes and that of vendor 7 does not.
    return !enabledIds || !tab.id || tab.isShopTab() || enabledIds->contains(*tab.id);
}

qsizetype selectedVendorTab(
    const QList<VendorSelectionModel>& tabs, const std::optional<DrugProductVendor>& selected)
{
    // No selection becomes an unset id, which equals the id of the "All" tab at 0. With vendors 5
    // and 9, picking 9 gives index 2; an id that no tab has ends at the final 0.
    const std::optional<qint64> id = selected ? std::optional<qint64>(selected->id) : std::nullopt;
    for (qsizetype i = 0; i < tabs.size(); ++i)
        if (tabs[i].id == id)
            return i;
    return 0;
}

QString priceTextOf(const std::optional<DrugProductPrice>& price)
{
    // Two absences end in the same text: no price at all, and a price that has nothing to display.
    const auto text = price ? price->displayPrice() : std::nullopt;
    return text ? *text : QStringLiteral("Not Found");
}

QList<ShopLink> shopLinksFor(const QString& name, const OutsideSites& sites)
{
    // The name is encoded before it joins the query, so a space or "&" in it cannot end the search
    // term. Each path starts with "/", so the base addresses are expected without a trailing one.
    const QString encoded = display_names::uriComponent(name);
    return {
        { sites.cvs + QStringLiteral("/search?searchTerm=") + encoded,
            QStringLiteral("assets/images/logo_cvs.png") },
        { sites.amazon + QStringLiteral("/s?k=") + encoded,
            QStringLiteral("assets/images/logo_amazon.png") },
        { sites.walmart + QStringLiteral("/search?q=") + encoded,
            QStringLiteral("assets/images/logo_walmart.png") },
        { sites.costco + QStringLiteral("/CatalogSearch?dept=All&keyword=") + encoded,
            QStringLiteral("assets/images/logo_costco.png") },
    };
}

bool isWebLink(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == u"http" || scheme == u"https")
        && !parsed.host().isEmpty();
}

namespace {

// Reads a QML value as T in three steps: unwrap a script value, give the fallback for undefined or
// null, then decode. A DecodingError also ends in the fallback, so the callers never see one.
template <class T> T decodedOr(const QVariant& given, T fallback)
{
    // A JavaScript object may come wrapped as a QJSValue; look at what it holds.
    const QVariant value = given.metaType() == QMetaType::fromType<QJSValue>()
        ? given.value<QJSValue>().toVariant()
        : given;
    if (!value.isValid() || value.isNull())
        return fallback;
    try {
        return fromVariant<T>(value, "ProductScreens", QString());
    } catch (const DecodingError&) {
        return fallback;
    }
}

QList<VendorSelectionModel> tabsOf(const QVariant& vendors)
{
    return vendorTabsOf(decodedOr<QList<DrugProductVendor>>(vendors, {}));
}

} // namespace

QVariantList ProductScreens::vendorTabs(const QVariant& vendors) const
{
    QVariantList out;
    // An invalid QVariant reaches QML as undefined, which is how the "All" tab is told from tabs
    // with an id.
    for (const VendorSelectionModel& tab : tabsOf(vendors))
        out.append(QVariantMap { { QStringLiteral("id"), tab.id ? QVariant(*tab.id) : QVariant() },
            { QStringLiteral("name"), tab.name } });
    return out;
}

bool ProductScreens::tabEnabled(const QVariant& tab, const QVariant& enabledIds) const
{
    // Rebuilds the model from the map that vendorTabs made. The null check on the id is needed
    // because toLongLong() gives 0 for an undefined value, which would make "All" look like a
    // vendor with id 0.
    const QVariantMap map = tab.toMap();
    const QVariant id = map.value(QStringLiteral("id"));
    const VendorSelectionModel model {
        id.isValid() && !id.isNull() ? std::optional<qint64>(id.toLongLong()) : std::nullopt,
        map.value(QStringLiteral("name")).toString()
    };
    // Absent and empty differ: undefined lifts the restriction, while an empty list leaves just
    // "All" and the shop tab. A list that does not decode counts as empty.
    const std::optional<QList<qint64>> ids = enabledIds.isValid() && !enabledIds.isNull()
        ? std::optional(decodedOr<QList<qint64>>(enabledIds, {}))
        : std::nullopt;
    return isVendorTabEnabled(model, ids);
}

int ProductScreens::selectedTab(const QVariant& vendors, const QVariant& selectedVendor) const
{
    // The index fits the list from vendorTabs only when both calls get the same vendors.
    return int(selectedVendorTab(tabsOf(vendors),
        decodedOr<std::optional<DrugProductVendor>>(selectedVendor, std::nullopt)));
}

bool ProductScreens::isShopTab(const QVariant& vendor) const
{
    const auto selected = decodedOr<std::optional<DrugProductVendor>>(vendor, std::nullopt);
    return selected && selected->id == otherVendorId;
}

QString ProductScreens::priceText(const QVariant& price) const
{
    return priceTextOf(decodedOr<std::optional<DrugProductPrice>>(price, std::nullopt));
}

QString ProductScreens::capitalized(const QString& text) const
{
    return display_names::capitalizedWords(text);
}

QVariantList ProductScreens::shopLinks(const QString& name) const
{
    QVariantList out;
    for (const ShopLink& link : shopLinksFor(name, appSettings().sites))
        out.append(QVariantMap {
            { QStringLiteral("url"), link.url }, { QStringLiteral("asset"), link.asset } });
    return out;
}

bool ProductScreens::openLink(const QString& url) const
{
    // The refusal comes before the browser is involved. The message needs an error handler;
    // without one the link is still refused and the result is still false.
    if (!isWebLink(url)) {
        if (ErrorHandler* handler = resolveFailureServices().errorHandler)
            handler->handleError(Failure::message(QStringLiteral(
                "This link cannot be opened: only web addresses (http or https) are.")));
        return false;
    }
    QDesktopServices::openUrl(QUrl(url));
    return true;
}

} // namespace zqv

#include "moc_product_screens.cpp"
