#pragma once

#include <QJSValue>
#include <QObject>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The product pages' navigation for QML. Routes travel as opaque values that only these
/// functions read; each navigates the router of the page `context` stands on.
///
///     BarcodeScannerLoader { navigation: ProductPages.replaceProductPage }
class ProductPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ProductPages(QObject* parent = nullptr);

    Q_INVOKABLE void pushProductPage(QQuickItem* context, const QVariant& route);
    Q_INVOKABLE void replaceProductPage(QQuickItem* context, const QVariant& route);

    /// Calls `navigate(context, route)` with the page that the lookup answer `result` (its
    /// QML view, as BarcodeScanningBloc hands it over) opens. An answer that does not read
    /// opens nothing.
    Q_INVOKABLE void barcodeRedirect(QQuickItem* context, const QString& barcode,
        const QVariantMap& result, const QJSValue& navigate);
};

} // namespace zqv
