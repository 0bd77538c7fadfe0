// Pictures of the products, the patients' photos, barcodes to show to the camera and the
// documents' PDF files, served to anyone who has their address.
#include "sample_backend.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace zqv::sample {

namespace {

// Encodes in memory, so no file is written. The format is named because a buffer has no file
// suffix to take it from. The product, drawn photo and barcode routes all send their pictures
// through here.
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// A pill bottle in the product's colour on a light ground, turned a little per view.
QImage productPicture(const QColor& colour, int view, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // View 1 stands upright on a grey ground; every other view gets the greenish ground and a turn
    // of 12 degrees to the left.
    image.fill(view == 1 ? QColor(0xF3, 0xF4, 0xF6) : QColor(0xE0, 0xF2, 0xF1));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle before the turn, so the bottle turns about its own centre and
    // the shapes below can use coordinates around 0.
    painter.translate(size / 2.0, size / 2.0);
    painter.rotate(view == 1 ? 0 : -12);
    // All shapes are measured in tenths of the picture's size, so a thumbnail is the same drawing:
    // the unit is 48 pixels at size 480 and 12 at size 120.
    const qreal unit = size / 10.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x37, 0x41, 0x51));
    painter.drawRoundedRect(
        QRectF(-2 * unit, -4.2 * unit, 4 * unit, 1.4 * unit), unit / 4, unit / 4);
    // The body is painted after the cap and starts at -3 units, while the cap ends at -2.8, so the
    // body covers the cap's lower edge and leaves no gap.
    painter.setBrush(colour);
    painter.drawRoundedRect(
        QRectF(-2.6 * unit, -3 * unit, 5.2 * unit, 7 * unit), unit / 2, unit / 2);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(-2.6 * unit, -1.2 * unit, 5.2 * unit, 3 * unit));
    painter.setBrush(colour.darker(140));
    // Three lines of print, each one unit shorter than the one above: widths 3.6, 2.6 and 1.6
    // units at heights -0.7, 0.1 and 0.9, all inside the white label, which ends at 1.8.
    for (int line = 0; line < 3; ++line)
        painter.drawRect(
            QRectF(-1.8 * unit, (-0.7 + line * 0.8) * unit, (3.6 - line) * unit, 0.35 * unit));
    return image;
}

/// A patient's photo of a product: the bottle on a table.
QImage samplePhoto(const QColor& colour, qint64 photoId)
{
    QImage image = productPicture(colour, 2, 480);
    QPainter painter(&image);
    // The table is painted over the foot of the bottle. Its shade depends on the photo's id, so
    // that photos of one product can differ: id 7 gives 7 % 5 = 2 and a lightness of 116 percent.
    painter.fillRect(
        QRect(0, 400, 480, 80), QColor(0xA1, 0x88, 0x6F).lighter(100 + int(photoId % 5) * 8));
    return image;
}

/// The code as it stands on a package: UPC-A for 12 digits, EAN-13 for 13, else Code 128;
/// black bars on white with a quiet zone, to show to the application's camera.
QImage barcodePicture(const QString& code)
{
    const bool digits = std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); });
    // The length picks the symbol only when the whole text is digits: 12 digits become UPC-A, 13
    // become EAN-13, while 8 digits or "AB-12" become Code 128.
    const auto format = !digits ? ZXing::BarcodeFormat::Code128
        : code.size() == 12     ? ZXing::BarcodeFormat::UPCA
        : code.size() == 13     ? ZXing::BarcodeFormat::EAN13
                                : ZXing::BarcodeFormat::Code128;
    // Width 0 leaves the width to the encoder, and one row is enough because a linear code is the
    // same in every row. The encoder throws when the symbol cannot hold the text; the barcode
    // route catches that.
    const ZXing::BitMatrix bars = ZXing::MultiFormatWriter(format).encode(code.toStdString(), 0, 1);
    constexpr int scale = 4, height = 60, quiet = 12;
    // Scale is in pixels per module, the other two are in modules: the white margin is 12 * 4 = 48
    // pixels on each side and the picture is (60 + 24) * 4 = 336 pixels high.
    QImage picture((bars.width() + 2 * quiet) * scale, (height + 2 * quiet) * scale,
        QImage::Format_Grayscale8);
    picture.fill(255);
    for (int y = quiet * scale; y < (quiet + height) * scale; ++y) {
        uchar* line = picture.scanLine(y);
        // Each module is repeated over 4 pixels, as x / scale gives the same module for 4 values
        // of x. One byte is one pixel in this format, so the line can be written directly.
        for (int x = 0; x < bars.width() * scale; ++x)
            line[quiet * scale + x] = bars.get(x / scale, 0) ? 0 : 255;
    }
    return picture;
}

// Judges by the first bytes, because an uploaded photo is kept as it was sent and its address ends
// in ".png" whatever it holds.
QByteArray imageType(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return "image/png";
    if (bytes.startsWith("\xFF\xD8"))
        return "image/jpeg";
    return "application/octet-stream";
}

} // namespace

// Must keep the form that the documents route below matches. The files route of the patients hands
// this address out.
QString SampleBackend::documentUrl(qint64 patientId, const QString& file) const
{
    return QStringLiteral("%1/media/documents/%2/%3").arg(baseUrl()).arg(patientId).arg(file);
}

void SampleBackend::installMedia()
{
    // Captures are the product, the view and an optional "-thumb": "12-2-thumb.png" is view 2 of
    // product 12 at 120 pixels.
    m_server.route("GET", QStringLiteral("/media/products/(\\d+)-(\\d+)(-thumb)?\\.png"),
        [this](const Request& request) {
            const json::object* product = m_world.find("products", request.number(1));
            const int view = int(request.number(2));
            // The product's "images" is the number of its views, counted from 1: with 2 images,
            // views 1 and 2 exist and view 3 is not found.
            if (!product || view < 1 || view > idOf(*product, "images"))
                return Response::notFound();
            const QColor colour = QColor::fromString(textOf(*product, "colour"));
            return Response::bytes(
                png(productPicture(colour, view, request.captures.at(3).isEmpty() ? 480 : 120)),
                "image/png");
        });
    m_server.route(
        "GET", QStringLiteral("/media/photos/(\\d+)\\.png"), [this](const Request& request) {
            const qint64 id = request.number(1);
            // Uploads come first: an uploaded photo is also listed in its patient's record, so the
            // search below would find it and draw a bottle in its place.
            if (const auto uploaded = m_uploadedPhotos.constFind(id);
                uploaded != m_uploadedPhotos.cend())
                return Response::bytes(*uploaded, imageType(*uploaded));
            // The address holds only the photo's id, so the photos of all patients are searched. A
            // photo's product must exist in the world, since the lookup's result is used without a
            // check.
            for (const json::value& patient : m_world.list("patients"))
                for (const json::value& photo : patient.at("photos").as_array())
                    if (idOf(photo.as_object()) == id) {
                        const json::object& product
                            = *m_world.find("products", idOf(photo.as_object(), "product"));
                        return Response::bytes(
                            png(samplePhoto(QColor::fromString(textOf(product, "colour")), id)),
                            "image/png");
                    }
            return Response::notFound();
        });
    m_server.route(
        "GET", QStringLiteral("/media/barcodes/([^/]+)\\.png"), [](const Request& request) {
            try {
                return Response::bytes(png(barcodePicture(request.captures.at(1))), "image/png");
            } catch (const std::exception&) {
                return Response::notFound(); // no symbol holds this text
            }
        });
    m_server.route(
        "GET", QStringLiteral("/media/documents/(\\d+)/([^/]+)"), [this](const Request& request) {
            const json::object* patient = m_world.find("patients", request.number(1));
            if (!patient)
                return Response::notFound();
            QStringList files;
            // A report or questionnaire that is not an object, such as null, adds no name to the
            // list.
            for (const char* key : { "report", "questionnaire" })
                if (patient->at(key).is_object())
                    files.append(textOf(patient->at(key).as_object(), "file"));
            for (const json::value& note : patient->at("clinical_notes").as_array())
                files.append(textOf(note.as_object(), "file"));
            // One PDF from the program's resources serves for every document; the name in the
            // address only has to be among this patient's own files.
            QFile pdf(QStringLiteral(":/sample_world/sample.pdf"));
            if (!files.contains(request.captures.at(2)) || !pdf.open(QIODevice::ReadOnly))
                return Response::notFound();
            return Response::bytes(pdf.readAll(), "application/pdf");
        });
}

} // namespace zqv::sample
