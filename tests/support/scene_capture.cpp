/*
 * Loads a QML string into a window of its own, then lets a test look up objects in the scene and
 * grab its picture. A failed load leaves m_root null and the reason in m_errors, while the window
 * exists either way. Teardown removes the scene first and then has the still living window draw.
 */
#include "support/scene_capture.h"

#include "support/screen_driver.h"

#include <QDir>
#include <QQmlComponent>
#include <QTest>

#include <functional>

namespace zqv::test {

SceneCapture::SceneCapture(const QByteArray& qml, QSize size, const QVariantMap& initialProperties)
{
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(size);
    QQmlComponent component(&m_engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/scene_capture/Scene.qml")));
    QObject* object = component.createWithInitialProperties(initialProperties);
    if (!object) {
        m_errors = component.errorString();
        return;
    }
    m_root = qobject_cast<QQuickItem*>(object);
    if (!m_root) {
        m_errors = QStringLiteral("the root is not an item");
        delete object;
        return;
    }
    // This sets the visual parent only. The object still has no owner, so the destructor must
    // delete it.
    m_root->setParentItem(m_window->contentItem());
    m_root->setSize(size);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        m_errors = QStringLiteral("the window was not exposed");
}

SceneCapture::~SceneCapture()
{
    // Null after a failed load, which delete accepts. The members go after this body, the window
    // before the engine, so both still exist while the scene is torn down.
    delete m_root;
    drawAfterDeletes(*m_window);
}

QObject* SceneCapture::find(const QString& name) const
{
    if (!m_root)
        return nullptr;
    // Items made by repeaters and views are children of items only, not of objects.
    std::function<QObject*(QQuickItem*)> walk = [&](QQuickItem* item) -> QObject* {
        if (item->objectName() == name)
            return item;
        // Reaches objects that are not items, which childItems() does not list. It searches the
        // item's whole object tree, so a deep match there wins over one among the child items
        // walked below.
        if (QObject* child = item->findChild<QObject*>(name))
            return child;
        for (QQuickItem* child : item->childItems())
            if (QObject* found = walk(child))
                return found;
        return nullptr;
    };
    return walk(m_root);
}

QImage SceneCapture::shot(const QString& name)
{
    const QImage image = m_window->grabWindow();
    const QString dir = qEnvironmentVariable("ZQV_SCREENSHOT_DIR");
    if (!dir.isEmpty() && !name.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    return image;
}

} // namespace zqv::test
