#pragma once

#include <QObject>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QPdfDocument;

namespace zqv {

/// A PDF document for the screens, read from a packaged resource or a local file. Pages are
/// drawn by PdfPageView on the UI thread, so nothing renders while the document goes away.
class PdfReport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(bool ready READ isReady NOTIFY loaded FINAL)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY loaded FINAL)

public:
    explicit PdfReport(QObject* parent = nullptr);
    ~PdfReport() override;

    QUrl source() const { return m_source; }
    /// Reads the document at once; a source that is no resource or local file, or not a
    /// readable PDF, leaves the report empty.
    void setSource(const QUrl& source);
    bool isReady() const { return m_ready; }
    int pageCount() const;

    /// The size of page `index` in points; empty for a page that does not exist.
    Q_INVOKABLE QSizeF pagePointSize(int index) const;

    QPdfDocument* document() const { return m_document; }

Q_SIGNALS:
    void sourceChanged();
    void loaded();

private:
    QUrl m_source;
    QPdfDocument* m_document;
    bool m_ready = false;
};

} // namespace zqv
