/*
 * Builds the account page's cubit for QML, joining the locator's client with the AuthBloc found
 * from the page's context.
 */
#include "features/account/account_services.h"

#include "core/blocs/bloc_provider.h"
#include "core/di/app_container.h"
#include "features/account/application/bloc/delete_account_page/delete_account_page_cubit.h"

#include <QPointer>
#include <QQmlEngine>

namespace zqv {

BlocBase* AccountServices::deleteAccountPageCubit(QObject* context) const
{
    std::shared_ptr<AccountClient> client;
    try {
        client = AppContainer::locator().get<AccountClient>();
    } catch (const std::exception& error) {
        qWarning("DeleteAccountPageCubit cannot be made: %s", error.what());
        return nullptr;
    }
    // The root's AuthBloc outlives every page; it is held weakly all the same.
    QPointer<BlocBase> auth = BlocProvider::find(context, QStringLiteral("AuthBloc"));
    // The callback holds client only to keep the referenced object alive, and checks auth when
    // sign-out happens, not now.
    auto* cubit = new DeleteAccountPageCubit(*client, [client, auth] {
        if (auth)
            auth->send(QStringLiteral("logoutRequested"));
        else
            qWarning("No AuthBloc to sign out with");
    });
    // Keeps the QML engine from garbage-collecting the returned cubit, so its deletion is left to
    // C++ code.
    QQmlEngine::setObjectOwnership(cubit, QQmlEngine::CppOwnership);
    return cubit;
}

} // namespace zqv
