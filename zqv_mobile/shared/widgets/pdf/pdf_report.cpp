/*
 * Loads a PDF from a resource or local file and answers questions about its pages. Setting the
 * source loads it synchronously, and m_ready records whether that gave at least one page. The page
 * queries depend on that flag, so a failed load looks like a document without pages.
 */
#include "shared/widgets/pdf/pdf_report.h"

#include <QFile>
#include <QPdfDocument>

namespace zqv {

namespace {

/// The file path behind a resource or local-file URL; empty for anything else.
QString localPathOf(const QUrl& url)
{
    // Qt's file API names resources with a leading colon: "qrc:/a.pdf" becomes ":/a.pdf".
    if (url.scheme() == u"qrc")
        return u':' + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    return {};
}

} // namespace

PdfReport::PdfReport(QObject* parent)
    : QObject(parent)
    , m_document(new QPdfDocument(this))
{
}

PdfReport::~PdfReport() = default;

void PdfReport::setSource(const QUrl& source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();

    m_document->close();
    const QString path = localPathOf(source);
    m_ready = !path.isEmpty() && m_document->load(path) == QPdfDocument::Error::None
        && m_document->pageCount() > 0;
    if (!m_ready && !source.isEmpty())
        qWarning("PdfReport: %s cannot be read as a PDF", qPrintable(source.toDisplayString()));
    // Emitted after a failure or an empty source too, so that views drop the old picture.
    Q_EMIT loaded();
}

int PdfReport::pageCount() const
{
    return m_ready ? m_document->pageCount() : 0;
}

QSizeF PdfReport::pagePointSize(int index) const
{
    if (index < 0 || index >= pageCount())
        return {};
    return m_document->pagePointSize(index);
}

} // namespace zqv

#include "moc_pdf_report.cpp"
