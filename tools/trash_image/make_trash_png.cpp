// Draws assets/images/trash.png, the picture of the account-deletion page.
// Build and run by hand (it is not part of the application build):
//   g++ -std=c++17 -fPIC make_trash_png.cpp $(pkg-config --cflags --libs Qt6Gui) -o
//   /tmp/make_trash_png QT_QPA_PLATFORM=offscreen /tmp/make_trash_png assets/images/trash.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("trash.png");
    const int size = 240;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor red(0xEF, 0x44, 0x44);
    const QColor light(0xFE, 0xE2, 0xE2);

    // A soft disc behind the bin.
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(QRectF(10, 10, size - 20, size - 20));

    // The bin: a tapered body, a lid and its handle.
    QPainterPath body;
    body.moveTo(72, 92);
    body.lineTo(168, 92);
    body.lineTo(158, 190);
    body.quadTo(157, 198, 149, 198);
    body.lineTo(91, 198);
    body.quadTo(83, 198, 82, 190);
    body.closeSubpath();
    p.setBrush(red);
    p.drawPath(body);

    p.drawRoundedRect(QRectF(60, 70, 120, 16), 6, 6);
    p.setBrush(Qt::NoBrush);
    QPen handle(red, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(handle);
    p.drawRoundedRect(QRectF(100, 52, 40, 22), 6, 6);

    // Grooves on the body.
    QPen groove(light, 8, Qt::SolidLine, Qt::RoundCap);
    p.setPen(groove);
    for (int x : { 98, 120, 142 })
        p.drawLine(QPointF(x, 112), QPointF(x + (x - 120) * 0.06, 178));
    p.end();
    return image.save(path) ? 0 : 1;
}
