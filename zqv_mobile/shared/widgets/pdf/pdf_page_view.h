#pragma once

#include "shared/widgets/pdf/pdf_report.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

namespace zqv {

/// One page of a PdfReport, rendered at `renderWidth` pixels wide and drawn stretched to the
/// item, so zooming can scale the picture at once and render it sharp again later. Rendering
/// happens on the UI thread when the page or the width changes.
class PdfPageView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zqv::PdfReport* report READ report WRITE setReport NOTIFY reportChanged FINAL)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged FINAL)
    Q_PROPERTY(
        int renderWidth READ renderWidth WRITE setRenderWidth NOTIFY renderWidthChanged FINAL)
    /// Whether the page's picture has been rendered.
    Q_PROPERTY(bool rendered READ isRendered NOTIFY renderedChanged FINAL)

public:
    /// Bounds the picture, so that a deep zoom cannot ask for a giant image.
    static constexpr int maxRenderWidth = 4096;

    explicit PdfPageView(QQuickItem* parent = nullptr);

    PdfReport* report() const { return m_report; }
    void setReport(PdfReport* report);
    int page() const { return m_page; }
    void setPage(int page);
    int renderWidth() const { return m_renderWidth; }
    void setRenderWidth(int width);
    bool isRendered() const { return !m_picture.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void reportChanged();
    void pageChanged();
    void renderWidthChanged();
    void renderedChanged();

private:
    void scheduleRender();
    void render();

    QPointer<PdfReport> m_report;
    QMetaObject::Connection m_loaded;
    int m_page = 0;
    int m_renderWidth = 0;
    bool m_renderPending = false;
    QImage m_picture;
};

} // namespace zqv
