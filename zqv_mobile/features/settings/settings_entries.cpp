/*
 * Registers the version line's bloc as a singleton, built with its default package information
 * source.
 */
#include "features/settings/settings_entries.h"

#include "core/di/qml_holders.h"
#include "features/settings/application/blocs/app_info/app_info_bloc.h"

namespace zqv {

void registerAppInfoBloc(ServiceLocator& l)
{
    registerHolderSingleton<AppInfoBloc>(l, [](ServiceLocator&) { return own(new AppInfoBloc()); });
}

} // namespace zqv
