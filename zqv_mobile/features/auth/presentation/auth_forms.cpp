#include "features/auth/presentation/auth_forms.h"

#include "core/di/app_container.h"
#include "core/models/app_settings.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/create_account/create_account_bloc.h"
#include "features/auth/applications/blocs/create_patient_profile/create_patient_profile_bloc.h"
#include "features/auth/applications/blocs/forgot_password/forgot_password_bloc.h"
#include "features/auth/applications/blocs/forgot_password_confirm/forgot_password_confirm_bloc.h"
#include "features/auth/applications/blocs/sign_in/sign_in_bloc.h"
#include "features/auth/data/api/auth_client.h"
#include "features/patients/data/api/patients_client.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

namespace zqv {

namespace {

ServiceLocator* chosenLocator = nullptr;

ServiceLocator& locator()
{
    return chosenLocator ? *chosenLocator : AppContainer::locator();
}

std::shared_ptr<AuthClient> authClient()
{
    if (!locator().isRegistered<AuthClient>()) {
        qWarning("AuthForms: no AuthClient registered");
        return nullptr;
    }
    return locator().get<AuthClient>();
}

BlocBase* handedOver(BlocBase* holder)
{
    if (holder)
        QJSEngine::setObjectOwnership(holder, QJSEngine::CppOwnership);
    return holder;
}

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

void AuthForms::useLocator(ServiceLocator* locator)
{
    chosenLocator = locator;
}

BlocBase* AuthForms::signInBloc() const
{
    auto client = authClient();
    if (!client || !locator().isRegistered<AuthBloc>())
        return nullptr;
    return handedOver(new SignInBloc(locator().get<AuthBloc>().get(), std::move(client)));
}

BlocBase* AuthForms::createAccountBloc() const
{
    auto client = authClient();
    return client ? handedOver(new CreateAccountBloc(std::move(client))) : nullptr;
}

BlocBase* AuthForms::forgotPasswordBloc() const
{
    auto client = authClient();
    return client ? handedOver(new ForgotPasswordBloc(std::move(client))) : nullptr;
}

BlocBase* AuthForms::forgotPasswordConfirmBloc(const QString& token, const QString& uid) const
{
    auto client = authClient();
    return client ? handedOver(new ForgotPasswordConfirmBloc(std::move(client), token, uid)) : nullptr;
}

BlocBase* AuthForms::createPatientProfileBloc(BlocBase* authBloc) const
{
    auto client = authClient();
    if (!client)
        return nullptr;
    if (!locator().isRegistered<PatientsClient>()) {
        qWarning("AuthForms: no PatientsClient registered");
        return nullptr;
    }
    auto* auth = qobject_cast<AuthBloc*>(authBloc);
    if (!auth && locator().isRegistered<AuthBloc>())
        auth = locator().get<AuthBloc>().get();
    if (!auth)
        return nullptr;
    return handedOver(
        new CreatePatientProfileBloc(auth, std::move(client), locator().get<PatientsClient>()));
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
