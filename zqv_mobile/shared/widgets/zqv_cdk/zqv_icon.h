#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QSvgRenderer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// An SVG from the assets drawn in one colour. `name` picks ":/assets/icons/<name>.svg";
/// `source` may name any other SVG. The shape is filled with `color` (its alpha kept), so
/// white artwork can be tinted without graphical effects. A transparent `color` draws the
/// artwork as it is.
class ZqvIcon : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY sourceChanged FINAL)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(bool valid READ valid NOTIFY sourceChanged FINAL)
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY sourceChanged FINAL)

public:
    explicit ZqvIcon(QQuickItem* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    QUrl source() const { return m_source; }
    void setSource(const QUrl& source);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool valid() const { return m_renderer.isValid(); }
    /// The SVG's width over its height (1 when there is no artwork).
    qreal aspectRatio() const;

    /// The artwork at `size` device pixels, tinted; a null image when there is none.
    QImage render(const QSize& size) const;

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

public:
    /// The resource path of a URL ("qrc:/a" and ":/a" give ":/a"; a local file its path).
    static QString pathOf(const QUrl& url);

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();

private:
    void reload();

    QString m_name;
    QUrl m_source;
    QColor m_color = Qt::black;
    mutable QSvgRenderer m_renderer; // rendering is not const in Qt
};

} // namespace zqv
