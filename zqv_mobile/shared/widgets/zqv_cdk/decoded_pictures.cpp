/*
 * Decodes image bytes to a bounded size and holds pictures in one process-wide table behind a
 * mutex, from which an image provider serves QML. Publishing files a picture under a fresh number
 * and returns an address that ends in it; the provider turns the number back into the picture
 * until it is withdrawn.
 */
#include "shared/widgets/zqv_cdk/decoded_pictures.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>
#include <QQmlEngine>
#include <QQuickImageProvider>

namespace zqv {

namespace {

const QString providerName = QStringLiteral("zqvpictures");

struct Held {
    QMutex mutex;
    QHash<quint64, QImage> pictures;
    // Raised before each insert, so the first key is 1 and 0 can stand for no picture.
    quint64 last = 0;
};

Held& held()
{
    static Held store;
    return store;
}

QImage heldPicture(quint64 key)
{
    Held& store = held();
    // The returned QImage shares its pixels, so the lock is brief and the copy outlives a
    // withdrawal.
    const QMutexLocker lock(&store.mutex);
    return store.pictures.value(key);
}

/// The key of an address of ours; 0 for any other.
quint64 pictureKeyOf(const QUrl& address)
{
    if (address.scheme() != u"image" || address.host() != providerName)
        return 0;
    // The path "/17" loses its slash and gives 17; text that is no number gives 0.
    return address.path().mid(1).toULongLong();
}

/// Qt Quick loads "image://zqvpictures/<key>" from the held pictures, on any thread.
class DecodedPictureProvider final : public QQuickImageProvider {
public:
    DecodedPictureProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }
    QImage requestImage(const QString& id, QSize* size, const QSize&) override
    {
        const QImage image = heldPicture(id.toULongLong());
        if (size)
            *size = image.size();
        return image;
    }
};

} // namespace

QImage decodePicture(const QByteArray& bytes, QSize bound)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!bound.isValid())
        return reader.read();
    const QSize box = bound.expandedTo(QSize(1, 1));
    const QSize own = reader.size();
    // A picture of 4000x3000 in a box of 400x400 is read at 400x300. A strip of 5000x2 in 100x100
    // would come to 100x0, so each side is raised to at least 1.
    if (own.isValid() && (own.width() > box.width() || own.height() > box.height()))
        reader.setScaledSize(own.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    // A kind that does not tell its size before it is read is scaled once read.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QString pictureSummary(const QByteArray& bytes)
{
    return QStringLiteral("%1 bytes, %2")
        .arg(bytes.size())
        .arg(QMimeDatabase().mimeTypeForData(bytes).name());
}

QUrl DecodedPictures::publish(const QImage& image, QQmlEngine* engine)
{
    // The engine takes ownership of the provider. Each engine gets its own, but they all read the
    // same table.
    if (engine && !engine->imageProvider(providerName))
        engine->addImageProvider(providerName, new DecodedPictureProvider);
    Held& store = held();
    const QMutexLocker lock(&store.mutex);
    store.pictures.insert(++store.last, image);
    return QUrl(QStringLiteral("image://%1/%2").arg(providerName).arg(store.last));
}

void DecodedPictures::withdraw(const QUrl& address)
{
    if (const quint64 key = pictureKeyOf(address)) {
        Held& store = held();
        const QMutexLocker lock(&store.mutex);
        store.pictures.remove(key);
    }
}

QImage DecodedPictures::find(const QUrl& address)
{
    return heldPicture(pictureKeyOf(address));
}

} // namespace zqv
