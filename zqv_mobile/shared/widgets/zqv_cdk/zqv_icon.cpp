/*
 * Draws an SVG, tinted in one colour, as a scene graph texture. A new name or source ends up in
 * m_source and goes through reload, which fills the one renderer that validity, aspect ratio and
 * drawing all read. Changes of artwork, colour or size only ask for an update; updatePaintNode
 * then rasterises the artwork anew.
 */
#include "shared/widgets/zqv_cdk/zqv_icon.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

namespace zqv {

ZqvIcon::ZqvIcon(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    setImplicitSize(24, 24);
}

void ZqvIcon::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    // Only plain names: a name never reaches outside the icon folder.
    const bool plain = !name.isEmpty() && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1String(".."));
    m_source = plain ? QUrl(QStringLiteral("qrc:/assets/icons/%1.svg").arg(name)) : QUrl();
    reload();
}

void ZqvIcon::setSource(const QUrl& source)
{
    // An equal source returns before the name is cleared, so the name that led to it stays.
    if (source == m_source)
        return;
    m_name.clear();
    m_source = source;
    reload();
}

void ZqvIcon::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

qreal ZqvIcon::aspectRatio() const
{
    const QSizeF size = m_renderer.isValid() ? m_renderer.viewBoxF().size() : QSizeF();
    return size.height() > 0 ? size.width() / size.height() : 1.0;
}

QString ZqvIcon::pathOf(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme().isEmpty() && url.path().startsWith(QLatin1Char(':')))
        return url.path();
    return {};
}

void ZqvIcon::reload()
{
    const QString path = pathOf(m_source);
    // With an empty path the first load is not reached, so loading empty data is what makes the
    // renderer drop the previous artwork.
    if (path.isEmpty() || !m_renderer.load(path))
        m_renderer.load(QByteArray());
    if (m_renderer.isValid())
        m_renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    Q_EMIT sourceChanged();
    update();
}

QImage ZqvIcon::render(const QSize& size) const
{
    if (!m_renderer.isValid() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    m_renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    if (m_color.alpha() > 0) {
        // SourceIn takes the colour from the fill and scales it by the alpha already painted:
        // under an opaque colour, a half-transparent edge pixel stays half transparent.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), m_color);
    }
    return image;
}

void ZqvIcon::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* ZqvIcon::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The item's size is in logical units: 24 by 24 at a ratio of 2 is rendered as 48 by 48
    // pixels.
    const QImage image = render((QSizeF(width(), height()) * dpr).toSize());
    if (image.isNull() || !window()) {
        // Returning null hands no node back to the scene graph, so the old one has to be deleted
        // here.
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node)
        node = window()->createImageNode();
    node->setTexture(window()->createTextureFromImage(image));
    // Owning its texture, the node deletes it when the next one is set or the node itself goes;
    // otherwise each repaint would leave one behind.
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    node->setRect(boundingRect());
    return node;
}

} // namespace zqv

#include "moc_zqv_icon.cpp"
