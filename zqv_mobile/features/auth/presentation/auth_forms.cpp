#include "features/auth/presentation/auth_forms.h"

#include "core/di/app_container.h"
#include "core/models/app_settings.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/create_account/create_account_bloc.h"
#include "features/auth/applications/blocs/forgot_password/forgot_password_bloc.h"
#include "features/auth/applications/blocs/forgot_password_confirm/forgot_password_confirm_bloc.h"
#include "features/auth/applications/blocs/sign_in/sign_in_bloc.h"
#include "features/auth/data/api/auth_client.h"

#include <QDesktopServices>
#include <QJSEngine>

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
