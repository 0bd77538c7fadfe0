#include "features/auth/presentation/auth_forms.h"

#include "core/models/app_settings.h"

#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

namespace zqv {

namespace {

QUrl settingsLink(QString AppLinks::*link)
{
    try {
        return QUrl(appSettings().links.*link);
    } catch (const std::exception&) {
        return {}; // start-up has reported a bad settings file already
    }
}

} // namespace

AuthForms::AuthForms(QObject* parent)
    : QObject(parent)
{
}

AuthForms* AuthForms::create(QQmlEngine*, QJSEngine*)
{
    return new AuthForms;
}

QObject* AuthForms::openLastingDialog(
    QQuickItem* from, const QString& dialog, const QVariantMap& properties) const
{
    static const QRegularExpression dialogName(QStringLiteral("^[A-Z][A-Za-z0-9]*$"));
    QQmlEngine* engine = from ? qmlEngine(from) : nullptr;
    QQuickWindow* window = from ? from->window() : nullptr;
    if (!engine || !window || !dialogName.match(dialog).hasMatch())
        return nullptr;
    QQmlComponent component(
        engine, QUrl(QStringLiteral("qrc:/qt/qml/Zqv/features/auth/dialogs/%1.qml").arg(dialog)));
    // Made in the engine's root context, so that nothing of it ends with the opener's.
    QObject* made = component.beginCreate(engine->rootContext());
    if (!made) {
        qWarning("AuthForms: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    made->setParent(window->contentItem());
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        made->setProperty(it.key().toUtf8().constData(), it.value());
    component.completeCreate();
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    if (made->metaObject()->indexOfSignal("closed()") >= 0)
        QObject::connect(made, SIGNAL(closed()), made, SLOT(deleteLater()));
    if (made->metaObject()->indexOfMethod("open()") >= 0)
        QMetaObject::invokeMethod(made, "open");
    return made;
}

QUrl AuthForms::termsUrl() const
{
    return settingsLink(&AppLinks::terms);
}

QUrl AuthForms::privacyUrl() const
{
    return settingsLink(&AppLinks::privacy);
}

QUrl AuthForms::supportUrl() const
{
    return settingsLink(&AppLinks::support);
}

bool AuthForms::openLink(const QUrl& url) const
{
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace zqv
