#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// Opens the barcode scanner over everything: `ZQVBarcodeScanner.openScanning(item, code =>
/// ...)` shows ScanBarcodeScreen on the window of `item`, above every router, and calls the
/// function once with the first code read; going back calls nothing.
class ZQVBarcodeScanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// A picture scanned in place of the camera (previews, tests); empty: the camera.
    Q_PROPERTY(
        QUrl stillSource READ stillSource WRITE setStillSource NOTIFY stillSourceChanged FINAL)
    /// Linux, macOS and Windows; the scanner button is smaller there.
    Q_PROPERTY(bool desktopPlatform READ isDesktopPlatform CONSTANT FINAL)

public:
    explicit ZQVBarcodeScanner(QObject* parent = nullptr);

    /// Returns the page (a Popup that emits `done(code)` once it has closed), or null when
    /// `context` is not shown in a window.
    Q_INVOKABLE QObject* openScanning(QQuickItem* context, const QJSValue& onScanned);

    static constexpr bool isDesktopPlatform()
    {
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID) || defined(Q_OS_MACOS) || defined(Q_OS_WIN)
        return true;
#else
        return false;
#endif
    }

    QUrl stillSource() const
    {
        return m_stillSource;
    }
    void setStillSource(const QUrl& source);

Q_SIGNALS:
    void stillSourceChanged();

private:
    QUrl m_stillSource;
};

} // namespace zqv
