#pragma once

#include "core/blocs/bloc.h"
#include "core/services/package_info.h"
#include "features/settings/application/blocs/app_info/app_info_event.h"
#include "features/settings/application/blocs/app_info/app_info_state.h"

#include <memory>

namespace zqv {

/// The application's version and build number, read once from the platform after `init()`.
/// When the platform cannot tell, the state keeps its empty strings.
class AppInfoBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<AppInfoEvent, AppInfoState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The version line's holder is made by the service locator")

public:
    explicit AppInfoBloc(
        std::shared_ptr<PackageInfoSource> source = std::make_shared<BuildPackageInfoSource>());

    /// Sends `init()` the first time it is called (at the holder's first use); later calls
    /// do nothing, so the version is read once however many lines show it.
    Q_INVOKABLE void start();

private:
    QCoro::Task<void> _onEvent(AppInfoEvent event);

    std::shared_ptr<PackageInfoSource> m_source;
    bool m_started = false;
};

} // namespace zqv
