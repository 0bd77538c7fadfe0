/*
 * Turns one page of a report into an image and paints that image over the item. The setters and
 * the report's loaded signal only ask for a render, which runs later from the event loop and uses
 * the values current by then. Painting just scales the last picture, so resizing the item needs no
 * new render.
 */
#include "shared/widgets/pdf/pdf_page_view.h"

#include <QPainter>
#include <QPdfDocument>
#include <algorithm>

namespace zqv {

PdfPageView::PdfPageView(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
}

void PdfPageView::setReport(PdfReport* report)
{
    if (report == m_report)
        return;
    // Otherwise loads of the previous report would still trigger renders here.
    disconnect(m_loaded);
    m_report = report;
    if (report)
        m_loaded = connect(report, &PdfReport::loaded, this, &PdfPageView::scheduleRender);
    Q_EMIT reportChanged();
    scheduleRender();
}

void PdfPageView::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
    scheduleRender();
}

void PdfPageView::setRenderWidth(int width)
{
    // Clamped before the comparison: going from 5000 to 6000 stays at 4096 and renders nothing.
    width = std::clamp(width, 0, maxRenderWidth);
    if (width == m_renderWidth)
        return;
    m_renderWidth = width;
    Q_EMIT renderWidthChanged();
    scheduleRender();
}

// Several properties change together while QML builds the page; it is rendered once.
void PdfPageView::scheduleRender()
{
    if (m_renderPending)
        return;
    m_renderPending = true;
    QMetaObject::invokeMethod(this, &PdfPageView::render, Qt::QueuedConnection);
}

void PdfPageView::render()
{
    m_renderPending = false;
    const bool wasRendered = isRendered();
    m_picture = {};
    const QSizeF points = m_report ? m_report->pagePointSize(m_page) : QSizeF();
    if (m_renderWidth > 0 && !points.isEmpty()) {
        // Height follows the page's proportions: 612 by 792 points at width 1000 gives 1294
        // pixels. The minimum of 1 keeps a very flat page from getting an empty image.
        const QSize pixels(
            m_renderWidth, qMax(1, qRound(m_renderWidth * points.height() / points.width())));
        m_picture = m_report->document()->render(m_page, pixels);
    }
    if (wasRendered != isRendered())
        Q_EMIT renderedChanged();
    update();
}

void PdfPageView::paint(QPainter* painter)
{
    if (m_picture.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), m_picture);
}

} // namespace zqv

#include "moc_pdf_page_view.cpp"
