pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv
import Zqv.Media

// The report preview: the packaged sample report, its pages one under the other with 10
// between them, fitted to the width and zoomed by pinching (or Ctrl + wheel on a desktop).
Page {
    id: screen

    /// The document shown; the packaged sample unless a caller names another.
    property url source: "qrc:/assets/pdfs/sample.pdf"
    /// The width a page is fitted to at zoom 1: the view's width, but no wider than a
    /// comfortable reading width on large windows.
    readonly property real fitWidth: Math.min(flick.width, 850)
    /// 1 fits a page to `fitWidth`; pinching moves it between minZoom and maxZoom.
    property real zoom: 1
    /// The zoom the pages were last rendered at; follows `zoom` when a pinch ends.
    property real renderZoom: 1
    readonly property real minZoom: 1
    readonly property real maxZoom: 5
    readonly property int pageCount: pdfReport.pageCount

    header: ZQVAppBar {
        title: "Report preview"
        toolbarHeight: 60
    }

    PdfReport {
        id: pdfReport
        source: screen.source
    }

    // Zooms by `factor` around `point` (in the view), keeping that point of the page still.
    function zoomBy(factor, point) {
        const target = Math.max(minZoom, Math.min(maxZoom, zoom * factor));
        if (target === zoom)
            return;
        const ratio = target / zoom;
        const contentPoint = Qt.point(flick.contentX + point.x, flick.contentY + point.y);
        zoom = target;
        flick.contentX = Math.max(0, Math.min(contentPoint.x * ratio - point.x,
                                              flick.contentWidth - flick.width));
        flick.contentY = Math.max(0, Math.min(contentPoint.y * ratio - point.y,
                                              flick.contentHeight - flick.height));
    }

    background: Rectangle { color: "#E5E7EB" }

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: Math.max(width, pages.width)
        contentHeight: pages.height
        boundsBehavior: ScrollBehaviorModified.scrollPhysics
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}

        Column {
            id: pages
            x: Math.max(0, (flick.width - width) / 2)
            width: screen.fitWidth * screen.zoom
            spacing: 10
            topPadding: 10
            bottomPadding: 10

            Repeater {
                model: screen.pageCount

                // The sheet: the report's pages are drawn on a transparent ground.
                Rectangle {
                    id: sheet
                    required property int index
                    readonly property size pointSize: pdfReport.pagePointSize(index)

                    objectName: "pdfPage" + index
                    width: pages.width
                    height: pointSize.width > 0 ? width * pointSize.height / pointSize.width : 0
                    color: "white"

                    PdfPageView {
                        anchors.fill: parent
                        report: pdfReport
                        page: sheet.index
                        // Rendered again at the shown size once a zoom settles, so zooming in
                        // stays sharp.
                        renderWidth: screen.fitWidth * screen.renderZoom * Screen.devicePixelRatio
                    }
                }
            }
        }
    }

    PinchHandler {
        id: pinch
        target: null
        property real lastScale: 1
        onActiveChanged: {
            lastScale = 1;
            if (!active)
                screen.renderZoom = screen.zoom;
        }
        onActiveScaleChanged: {
            screen.zoomBy(activeScale / lastScale, centroid.position);
            lastScale = activeScale;
        }
    }

    WheelHandler {
        acceptedModifiers: Qt.ControlModifier
        target: null
        onWheel: function(event) {
            screen.zoomBy(Math.pow(1.2, event.angleDelta.y / 120), Qt.point(event.x, event.y));
            screen.renderZoom = screen.zoom;
        }
    }
}
