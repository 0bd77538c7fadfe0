#pragma once

#include "app.h"
#include "core/services/crash_report_client.h"
#include "core/services/desktop_deep_link_source.h"
#include "core/services/desktop_splash.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QQmlApplicationEngine>
#include <memory>
#include <optional>

namespace zqv {

/// Everything the start-up builds that lives until the application quits.
struct Runtime {
    /// First, so that it ends last: the state holders the root component closes as it ends
    /// delete themselves later, and no event loop runs after the runtime to delete them.
    struct DeferredDeletes {
        ~DeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    } deferredDeletes;
    DesktopSplash splash;
    std::unique_ptr<DesktopDeepLinkSource> links;
    std::unique_ptr<CrashReportClient> crashReporter;
    std::unique_ptr<ZQVApp> root;
    /// Last, so that it ends first: the window's bindings never see the root component gone.
    QQmlApplicationEngine engine;
};

/// The names the data folders, the preferences and the link hand-over go by. Needs the
/// application object.
void nameApplication();

/// The controls' style, before any QML is loaded.
void prepareInterface();

/// The start-up after the application object is made and named: the link facility, the
/// removal of the captured photos that earlier runs left behind, the translations, the settings,
/// the service locator, the crash-reporting client, then the root component and App.qml, its window
/// shown; from the window's first frame on, the link facility listens for the links of later
/// starts. A step that fails shows the start-up error window instead. The window is the engine's
/// root object once it is made (which may be after this returns: the locator's awaited entries can
/// suspend it).
QCoro::Task<void> startUp(Runtime& runtime, std::optional<QString> link);

/// The start-up: UI binding, translations, service locator, desktop window, crash
/// reporting, then the root component. Returns the application's exit code.
int runApplication(int argc, char* argv[]);

} // namespace zqv
