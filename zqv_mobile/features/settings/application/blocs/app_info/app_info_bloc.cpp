/*
 * Reads the application's version in two events: start() adds the init event, whose handling
 * awaits the source and adds a second event with the result, and handling that one emits the new
 * state.
 */
#include "features/settings/application/blocs/app_info/app_info_bloc.h"

namespace zqv {

AppInfoBloc::AppInfoBloc(std::shared_ptr<PackageInfoSource> source)
    : Bloc(AppInfoState {})
    , m_source(std::move(source))
{
    on<AppInfoInit>([this](AppInfoInit e) { return _onEvent(e); });
    on<AppInfoVersionLoaded>([this](AppInfoVersionLoaded e) { return _onEvent(e); });
}

void AppInfoBloc::start()
{
    // Sets the flag and returns its old value, so the first call sees false and goes on while
    // later calls see true and leave.
    if (std::exchange(m_started, true))
        return;
    add(AppInfoInit {});
}

QCoro::Task<void> AppInfoBloc::_onEvent(AppInfoEvent event)
{
    if (std::holds_alternative<AppInfoInit>(event)) {
        std::optional<PackageInfo> info;
        try {
            info = co_await m_source->read();
        } catch (...) {
            // The line then shows only its fixed parts.
            qDebug("Application information unavailable");
        }
        // After a failed read no event follows, and the initial state stays.
        if (info)
            add(AppInfoVersionLoaded { info->version, info->buildNumber });
        co_return;
    }
    const auto& loaded = std::get<AppInfoVersionLoaded>(event);
    emit(AppInfoState { loaded.version, loaded.build });
}

} // namespace zqv

#include "moc_app_info_bloc.cpp"
