/*
 * Declares the route for the PDF preview, naming its screen and QML file.
 */
#pragma once

#include "router/route_definition.h"

namespace zqv {

ZQV_PLAIN_ROUTE(PdfPreviewRoute, "PdfPreviewScreen", "shared/screens/PdfPreviewScreen.qml")

} // namespace zqv
