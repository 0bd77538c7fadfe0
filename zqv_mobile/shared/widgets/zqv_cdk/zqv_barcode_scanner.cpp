#include "shared/widgets/zqv_cdk/zqv_barcode_scanner.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace zqv {

ZQVBarcodeScanner::ZQVBarcodeScanner(QObject* parent)
    : QObject(parent)
{
}

QObject* ZQVBarcodeScanner::openScanning(QQuickItem* context, const QJSValue& onScanned)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    QQuickWindow* window = context ? context->window() : nullptr;
    if (!engine || !window)
        return nullptr;

    QQmlComponent component(
        engine, QUrl(QStringLiteral("qrc:/qt/qml/Zqv/shared/screens/ScanBarcodePage.qml")));
    // Parented to the window's content: the page covers the whole window, whatever router
    // the caller sits in.
    QObject* page = component.createWithInitialProperties({
        { QStringLiteral("parent"), QVariant::fromValue<QObject*>(window->contentItem()) },
        { QStringLiteral("scannedHandler"), QVariant::fromValue(onScanned) },
        { QStringLiteral("stillSource"), m_stillSource },
    });
    if (!page) {
        qWarning("The scan page cannot be shown: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    // The page destroys itself once closed. Until then the window's content holds it: with
    // no parent, the garbage collector would take the open page as soon as nothing in
    // QML refers to it.
    page->setParent(window->contentItem());
    QQmlEngine::setObjectOwnership(page, QQmlEngine::JavaScriptOwnership);
    QMetaObject::invokeMethod(page, "open");
    return page;
}

void ZQVBarcodeScanner::setStillSource(const QUrl& source)
{
    if (source == m_stillSource)
        return;
    m_stillSource = source;
    Q_EMIT stillSourceChanged();
}

} // namespace zqv

#include "moc_zqv_barcode_scanner.cpp"
