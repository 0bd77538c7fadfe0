/*
 * Hands QML the locator's AppInfoBloc, turning a failed lookup into a warning and null.
 */
#include "features/settings/app_info_services.h"

#include "core/di/app_container.h"
#include "features/settings/application/blocs/app_info/app_info_bloc.h"

#include <QQmlEngine>

namespace zqv {

BlocBase* AppInfoServices::appInfoBloc() const
{
    try {
        AppInfoBloc* bloc = AppContainer::locator().get<AppInfoBloc>().get();
        // Without this the QML engine could take ownership of the returned object and
        // garbage-collect it while the locator still holds it.
        QQmlEngine::setObjectOwnership(bloc, QQmlEngine::CppOwnership);
        return bloc;
    } catch (const std::exception& error) {
        qWarning("No AppInfoBloc: %s", error.what());
        return nullptr;
    }
}

} // namespace zqv
