#pragma once

// A request's query as a column of a data-driven test, declared once for every test that
// has one.

#include "core/network/http_request.h"

#include <QMetaType>

Q_DECLARE_METATYPE(QList<zqv::QueryParameter>)
