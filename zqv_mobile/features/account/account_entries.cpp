/*
 * Registers how the account client and the page's cubit are built, each taking its dependencies
 * from the locator passed to its factory.
 */
#include "features/account/account_entries.h"

#include "core/di/qml_holders.h"
#include "core/network/http_client.h"
#include "features/account/application/bloc/delete_account_page/delete_account_page_cubit.h"
#include "features/account/data/api/account_client.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"

namespace zqv {

using L = ServiceLocator;

void registerAccountClient(ServiceLocator& l)
{
    l.registerLazySingleton<AccountClient>(
        [](L& l) { return std::make_shared<AccountClient>(*l.get<HttpClient>()); });
}

void registerDeleteAccountPageCubit(ServiceLocator& l)
{
    registerHolderFactory<DeleteAccountPageCubit>(l, [](L& l) {
        auto client = l.get<AccountClient>();
        auto auth = l.get<AuthBloc>();
        // The cubit is given the client by reference; capturing the shared pointer in the sign-out
        // callback keeps that client alive as long as the callback.
        return own(new DeleteAccountPageCubit(
            *client, [client, auth] { auth->add(AuthLogoutRequested {}); }));
    });
}

} // namespace zqv
