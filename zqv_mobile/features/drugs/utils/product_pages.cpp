/*
 * Lets QML navigate to product pages. A route comes in as an opaque value, is checked, and is
 * handed with the router found from the context item to a free navigation function. Scanned codes
 * take a longer path: the lookup answer is decoded into a route, which goes to a QML callback. Bad
 * input is logged and opens nothing.
 */
#include "features/drugs/utils/product_pages.h"

#include "core/errors/decoding_error.h"
#include "core/models/variant_decoding.h"
#include "features/drugs/utils/utils.h"
#include "router/stack_router.h"

#include <QLoggingCategory>
#include <QQmlEngine>

namespace zqv {

namespace {

Q_LOGGING_CATEGORY(lcProductPages, "zqv.drugs.pages")

StackRouter* routerOf(QQuickItem* context)
{
    // The attached object is created if the item has none yet. A null context gives a null router,
    // so callers must check the result.
    const auto* attached = context ? qobject_cast<StackRouterAttached*>(
                               qmlAttachedPropertiesObject<StackRouter>(context, true))
                                   : nullptr;
    StackRouter* router = attached ? attached->router() : nullptr;
    if (!router)
        qCWarning(lcProductPages) << "no router above" << context;
    return router;
}

void navigateWith(QQuickItem* context, const QVariant& route, ProductNavigation navigate)
{
    // Without this check, value<Route>() would yield a default-constructed route for a foreign
    // value, and that would be navigated to.
    if (!route.canConvert<Route>()) {
        qCWarning(lcProductPages) << "not a route:" << route;
        return;
    }
    if (StackRouter* router = routerOf(context))
        navigate(*router, route.value<Route>());
}

} // namespace

ProductPages::ProductPages(QObject* parent)
    : QObject(parent)
{
}

void ProductPages::pushProductPage(QQuickItem* context, const QVariant& route)
{
    // The `zqv::` qualifier is needed: inside the class the plain name finds the method, which
    // hides the free function.
    navigateWith(context, route, &zqv::pushProductPage);
}

void ProductPages::replaceProductPage(QQuickItem* context, const QVariant& route)
{
    navigateWith(context, route, &zqv::replaceProductPage);
}

void ProductPages::barcodeRedirect(QQuickItem* context, const QString& barcode,
    const QVariantMap& result, const QJSValue& navigate)
{
    // The engine is needed to turn the item and the route into script values for the call.
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !navigate.isCallable()) {
        qCWarning(lcProductPages) << "barcodeRedirect needs an item and a navigation function";
        return;
    }
    try {
        // Decoding finishes before the callback runs, so an answer that throws never reaches
        // `navigate`.
        const Route route = productRouteOf(barcode,
            fromVariant<PatientDrugSearchResult>(
                QVariant(result), "PatientDrugSearchResult", QString()));
        navigate.call(
            { engine->toScriptValue(context), engine->toScriptValue(QVariant::fromValue(route)) });
    } catch (const DecodingError& e) {
        qCWarning(lcProductPages) << "a lookup answer that does not read:" << e.what();
    }
}

} // namespace zqv

#include "moc_product_pages.cpp"
