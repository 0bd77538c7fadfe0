#pragma once

#include "core/models/app_settings.h"
#include "features/drugs/data/models/drug_product_price/drug_product_price.h"
#include "features/drugs/data/models/drug_product_vendor/drug_product_vendor.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zqv {

/// One vendor tab of the product screens: "All" (no id), a vendor, or the shop tab "Other"
/// (id -1).
struct VendorSelectionModel {
    std::optional<qint64> id;
    QString name;

    static VendorSelectionModel fromVendor(const DrugProductVendor& vendor)
    {
        return { vendor.id, vendor.name };
    }
    bool isShopTab() const;
    bool operator==(const VendorSelectionModel&) const = default;
};

/// "All", the vendors in their order, then "Other".
QList<VendorSelectionModel> vendorTabsOf(const QList<DrugProductVendor>& vendors);

/// Whether a tab can be picked when only `enabledIds` are offered (none: every tab). "All"
/// and the shop tab always can; the shop tab is told by its id, so a vendor that happens to
/// be called "Other" is a vendor like any other.
bool isVendorTabEnabled(
    const VendorSelectionModel& tab, const std::optional<QList<qint64>>& enabledIds);

/// The position of the tab of the picked vendor: the first tab of its id, else "All" (0).
qsizetype selectedVendorTab(
    const QList<VendorSelectionModel>& tabs, const std::optional<DrugProductVendor>& selected);

/// What a price reads: "$" and its formatted text or value ("$12.0"), else "Not Found".
QString priceTextOf(const std::optional<DrugProductPrice>& price);

/// One retail shop search for a name.
struct ShopLink {
    QString url;
    QString asset;
    bool operator==(const ShopLink&) const = default;
};

/// The searches of the four shops for `name`, in the order shown, from the shops' base
/// addresses in `sites`.
QList<ShopLink> shopLinksFor(const QString& name, const OutsideSites& sites);

/// Whether a link from the back end's data may be opened: an http or https address with a
/// host.
bool isWebLink(const QString& url);

/// The product screens' rules for QML.
class ProductScreens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ProductScreens(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    /// The tabs for a DrugVendorsBloc state's `vendors`, each a map of `id` (undefined for
    /// "All") and `name`.
    Q_INVOKABLE QVariantList vendorTabs(const QVariant& vendors) const;
    /// `enabledIds` undefined: every tab.
    Q_INVOKABLE bool tabEnabled(const QVariant& tab, const QVariant& enabledIds) const;
    Q_INVOKABLE int selectedTab(const QVariant& vendors, const QVariant& selectedVendor) const;
    Q_INVOKABLE bool isShopTab(const QVariant& vendor) const;
    Q_INVOKABLE QString priceText(const QVariant& price) const;
    Q_INVOKABLE QString capitalized(const QString& text) const;
    /// Each a map of `url` and `asset`.
    Q_INVOKABLE QVariantList shopLinks(const QString& name) const;
    /// Opens a web link in the browser; anything else is refused with a message in the
    /// error dialog. The browser's outcome is not reported.
    Q_INVOKABLE bool openLink(const QString& url) const;
};

} // namespace zqv
