/*
 * Builds a dialog from its QML type name and ties its life to the window instead of the item that
 * asked for it. Creation is split in two, so that the parent and the initial properties are in
 * place before the component completes. After that the dialog's own end signal schedules its
 * deletion.
 */
#include "shared/widgets/dialogs/lasting_dialogs.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

namespace zqv {

QObject* openLastingDialog(QQuickItem* from, const QString& type, const QVariantMap& properties)
{
    // The name is pasted into QML source below, so it must be a plain capitalised identifier:
    // "Foo2" passes, "foo" and "A.B" return null.
    static const QRegularExpression typeName(QStringLiteral("^[A-Z][A-Za-z0-9]*$"));
    QQmlEngine* engine = from ? qmlEngine(from) : nullptr;
    QQuickWindow* window = from ? from->window() : nullptr;
    if (!engine || !window || !typeName.match(type).hasMatch())
        return nullptr;
    QQmlComponent component(engine);
    component.setData(QStringLiteral("import Zqv\n%1 {}\n").arg(type).toUtf8(), QUrl());
    // Made in the engine's root context, so that nothing of it ends with the opener's.
    QObject* made = component.beginCreate(engine->rootContext());
    if (!made) {
        qWarning("LastingDialogs: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    made->setParent(window->contentItem());
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        made->setProperty(it.key().toUtf8().constData(), it.value());
    component.completeCreate();
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    // A dialog with both signals waits for finished(), so it can keep working after it has closed.
    if (made->metaObject()->indexOfSignal("finished()") >= 0)
        QObject::connect(made, SIGNAL(finished()), made, SLOT(deleteLater()));
    else if (made->metaObject()->indexOfSignal("closed()") >= 0)
        QObject::connect(made, SIGNAL(closed()), made, SLOT(deleteLater()));
    if (made->metaObject()->indexOfMethod("open()") >= 0)
        QMetaObject::invokeMethod(made, "open");
    return made;
}

} // namespace zqv

#include "moc_lasting_dialogs.cpp"
