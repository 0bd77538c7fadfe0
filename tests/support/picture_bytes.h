#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace zqv::test {

/// A plain picture of `size` in `color`, as the bytes of a PNG file.
QByteArray pngBytes(QSize size, QColor color = Qt::darkCyan);

} // namespace zqv::test
