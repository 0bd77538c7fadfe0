#include "shared/widgets/zqv_cdk/zqv_icon.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>

namespace zqv {

ZqvIcon::ZqvIcon(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(24, 24);
}

void ZqvIcon::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    // Only plain names: a name never reaches outside the icon folder.
    const bool plain = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."));
    m_source = plain ? QUrl(QStringLiteral("qrc:/assets/icons/%1.svg").arg(name)) : QUrl();
    reload();
}

void ZqvIcon::setSource(const QUrl& source)
{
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

QSizeF ZqvIcon::artworkSize() const
{
    return m_renderer.isValid() ? m_renderer.viewBoxF().size() : QSizeF();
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
    if (path.isEmpty() || !m_renderer.load(path))
        m_renderer.load(QByteArray());
    if (m_renderer.isValid())
        m_renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    Q_EMIT sourceChanged();
    update();
}

void ZqvIcon::paint(QPainter* painter)
{
    if (!m_renderer.isValid() || width() <= 0 || height() <= 0)
        return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage image((QSizeF(width(), height()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        m_renderer.render(&p, QRectF(0, 0, width(), height()));
        if (m_color.alpha() > 0) {
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(QRectF(0, 0, width(), height()), m_color);
        }
    }
    painter->drawImage(QRectF(0, 0, width(), height()), image);
}

} // namespace zqv
