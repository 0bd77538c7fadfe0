/*
 * Connects the sign-in feature's client, storage and blocs to the service locator. The lambdas
 * given to the locator resolve their dependencies when they run, not when they are registered.
 * AuthBloc sits in the middle: it is built from the storage, the AuthClient and the HttpClient,
 * and the sign-in and patient profile blocs work on that same shared instance, while the blocs of
 * the single screens are registered as factories.
 */
#include "features/auth/auth_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "core/network/http_client.h"
#include "core/services/keychain_secure_store.h"
#include "core/services/record_store_service.h"
#include "features/auth/applications/blocs/auth/account_end.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "features/auth/applications/blocs/create_account/create_account_bloc.h"
#include "features/auth/applications/blocs/create_patient_profile/create_patient_profile_bloc.h"
#include "features/auth/applications/blocs/forgot_password/forgot_password_bloc.h"
#include "features/auth/applications/blocs/forgot_password_confirm/forgot_password_confirm_bloc.h"
#include "features/auth/applications/blocs/sign_in/sign_in_bloc.h"
#include "features/auth/data/api/auth_client.h"
#include "features/drugs/data/files/captured_photos.h"
#include "features/patients/data/api/patients_client.h"
#include "shared/widgets/zqv_cdk/image_disk_cache.h"

namespace zqv {

using L = ServiceLocator;

void registerAuthClient(ServiceLocator& l)
{
    registerRestClient<AuthClient, AuthClientImpl>(l);
}

void registerAuthStorage(ServiceLocator& l)
{
    // The keychain store is made here and belongs to the storage; the RecordStoreService comes
    // from the locator, so it has to be resolvable by the first use of AuthStorage.
    l.registerLazySingleton<AuthStorage>([](L& l) {
        return std::make_shared<AuthStorage>(
            std::make_shared<KeychainSecureStore>(), l.get<RecordStoreService>());
    });
}

void registerAuthBloc(ServiceLocator& l)
{
    registerHolderSingleton<AuthBloc>(l, [](L& l) {
        // The bloc gets a bare HttpClient pointer and does not keep the client alive.
        auto bloc = own(
            new AuthBloc(l.get<AuthStorage>(), l.get<AuthClient>(), l.get<HttpClient>().get()));
        // The pictures a user viewed do not stay for the next one.
        whenAnAccountEnds(*bloc, [] { ImageDiskCache::shared().clear(); });
        // Nor do the files of the photos they took.
        whenAnAccountEnds(*bloc, [] { CapturedPhotos::shared().clear(); });
        // Both hooks are attached before the locator hands the bloc out, so no user of it can end
        // an account ahead of them.
        return bloc;
    });
}

void registerSignInBloc(ServiceLocator& l)
{
    // A raw pointer to the shared AuthBloc: it must outlive each sign-in bloc.
    registerHolderFactory<SignInBloc>(
        l, [](L& l) { return own(new SignInBloc(l.get<AuthBloc>().get(), l.get<AuthClient>())); });
}

void registerCreateAccountBloc(ServiceLocator& l)
{
    registerHolderFactory<CreateAccountBloc>(
        l, [](L& l) { return own(new CreateAccountBloc(l.get<AuthClient>())); });
}

void registerForgotPasswordBloc(ServiceLocator& l)
{
    registerHolderFactory<ForgotPasswordBloc>(
        l, [](L& l) { return own(new ForgotPasswordBloc(l.get<AuthClient>())); });
}

void registerForgotPasswordConfirmBloc(ServiceLocator& l)
{
    // Both parameters are QString, so a swap would still compile: the token goes first, then the
    // uid, although the route's path has them the other way round.
    registerHolderFactoryParam<ForgotPasswordConfirmBloc, QString, QString>(
        l, [](L& l, QString token, QString uid) {
            return own(new ForgotPasswordConfirmBloc(l.get<AuthClient>(), token, uid));
        });
}

void registerCreatePatientProfileBloc(ServiceLocator& l)
{
    registerHolderFactory<CreatePatientProfileBloc>(l, [](L& l) {
        return own(new CreatePatientProfileBloc(
            l.get<AuthBloc>().get(), l.get<AuthClient>(), l.get<PatientsClient>()));
    });
}

} // namespace zqv
