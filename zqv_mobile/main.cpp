#include "main.h"

#include "app.h"
#include "core/blocs/bloc_base.h"
#include "core/blocs/deep_link/deep_link_parser.h"
#include "core/di/app_container.h"
#include "core/errors/failure.h"
#include "core/models/app_settings.h"
#include "core/network/http_client.h"
#include "core/services/crash_report_client.h"
#include "core/services/desktop_deep_link_source.h"
#include "core/services/desktop_splash.h"
#include "core/services/translations.h"
#include "core/services/window_control.h"
#include "di_config.h"
#include "features/drugs/data/files/captured_photos.h"
#include "flavors.h"
#include "router/app_router.h"
#include "router/stack_router.h"
#include "utils/first_frame_line.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZqvPlugin)

namespace zqv {

namespace {

QQuickWindow* showWindow(QQmlApplicationEngine& engine)
{
    const auto roots = engine.rootObjects();
    auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (!window)
        return nullptr;
    if (platformTakesWindowOptions())
        showWithOptions(*window, WindowOptions {});
    else
        window->show();
    return window;
}

/// A start-up step failed: a plain window says so instead of a splash that never ends.
void showStartupError(Runtime& runtime, const QString& text)
{
    qCritical("Start-up failed: %s", qPrintable(text));
    runtime.engine.setInitialProperties({ { QStringLiteral("message"), text } });
    runtime.engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Zqv/StartupErrorWindow.qml")));
    showWindow(runtime.engine);
}

void reportHolderException(CrashReporter* reporter, const QString& holder, std::exception_ptr error)
{
    const CaughtError caught = CaughtError::from(error);
    qWarning("%s: unhandled %s", qPrintable(holder), qPrintable(caught.typeName()));
    if (reporter)
        [](CrashReporter* r,
            CrashReport report) -> QCoro::Task<void> {
            co_await r->captureException(std::move(report));
        }(reporter,
                                    CrashReport { caught.typeName(), caught.textForm(),
                                        boost::stacktrace::stacktrace() });
}

/// The innermost top page's route name, from the main stack down through the nested routers.
QString innermostTopRoute(const ZQVApp& root)
{
    QString name;
    for (const StackRouter* router = root.router()->mainRouter();
         router && !router->pages().isEmpty();) {
        const RoutePage* top = router->pages().last();
        name = top->name();
        router = top->childRouter();
    }
    return name;
}

/// Whether a router view under `item` is in a page transition.
bool pageTransitionRuns(const QQuickItem* item)
{
    if (item->objectName() == QLatin1StringView("routerStack") && item->property("busy").toBool())
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), pageTransitionRuns);
}

/// With ZQV_QUIT_AT_FIRST_FRAME set (the start-up benchmarks run the application so), the
/// application prints one line at a frame of its window, then quits:
/// `first frame: ok=1 rss_kib=N cpu_ms=X` (ok=0: the start-up error window's frame). Set to
/// route names separated by commas (`SignInRoute,SearchRoute`), the frame is the first one
/// that shows one of those routes as the innermost top page, with no page transition running
/// and a control on it that takes keys; with `entering:` before the names, the first such
/// frame while its page may still be entering (the transition's first frame, where the page
/// already takes keys); set to 1, the window's first frame.
void quitAtTheFrameAsked(Runtime& runtime, const QString& setting)
{
    const QLatin1StringView enteringMark("entering:");
    const bool entering = setting.startsWith(enteringMark);
    const QStringList routes = setting == QLatin1StringView("1")
        ? QStringList()
        : setting.mid(entering ? enteringMark.size() : 0)
              .split(QLatin1Char(','), Qt::SkipEmptyParts);
    QObject::connect(&runtime.engine, &QQmlApplicationEngine::objectCreated, &runtime.engine,
        [&runtime, routes, entering](QObject* object, const QUrl& url) {
            auto* window = qobject_cast<QQuickWindow*>(object);
            if (!window)
                return;
            const bool application = url.fileName() == QLatin1StringView("App.qml");
            if (routes.isEmpty() || !application || !runtime.root) {
                zqv::quitAtFirstFrame(window, application);
                return;
            }
            const auto shows = [&root = *runtime.root, window, routes, entering] {
                return routes.contains(innermostTopRoute(root))
                    && (entering || !pageTransitionRuns(window->contentItem()))
                    && holdsKeyTaker(window->contentItem());
            };
            onFirstFrameShowing(window, shows, [] {
                printFirstFrameLine(true);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
            });
        });
}

} // namespace

void nameApplication()
{
    QGuiApplication::setOrganizationName(QStringLiteral("Corvantis"));
    QGuiApplication::setApplicationName(QStringLiteral("corvantis-mobile"));
    QGuiApplication::setApplicationDisplayName(F::title());
    QGuiApplication::setApplicationVersion(QStringLiteral(ZQV_VERSION));
}

void prepareInterface()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

QCoro::Task<void> startUp(Runtime& runtime, std::optional<QString> link)
{
    runtime.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    runtime.links = std::make_unique<DesktopDeepLinkSource>(std::move(link));
    // Patient photos that runs ended by a crash or a kill left in the temporary directory.
    CapturedPhotos::removeLeftovers();

    // The desktop has no native splash to keep: the window's first frame is the splash, and
    // the splash route shows after it until the stored sign-in is checked.
    if (!Translations::instance().load()) {
        showStartupError(runtime, QStringLiteral("The translations could not be loaded."));
        co_return;
    }
    const AppSettings* settings = nullptr;
    try {
        settings = &appSettings();
        co_await initServiceLocator(&AppContainer::locator());
    } catch (const std::exception& e) {
        showStartupError(runtime, QString::fromUtf8(e.what()));
        co_return;
    }
    ServiceLocator& locator = AppContainer::locator();

    runtime.crashReporter = std::make_unique<CrashReportClient>(
        settings->crashReportDsn, locator.get<HttpClient>()->network());
    locator.registerSingleton<CrashReporter>(*runtime.crashReporter);
    BlocBase::setExceptionReporter(
        [reporter = runtime.crashReporter.get()](const QString& holder, std::exception_ptr error) {
            reportHolderException(reporter, holder, error);
        });

    runtime.root = std::make_unique<ZQVApp>(
        locator, runtime.links.get(), appLinkHosts(), &runtime.splash, runtime.crashReporter.get());
    runtime.engine.setInitialProperties(
        { { QStringLiteral("app"), QVariant::fromValue(runtime.root.get()) } });
    runtime.engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Zqv/App.qml")));
    // Later starts hand their links over from the first frame on: listening for them does
    // not hold the window up.
    if (QQuickWindow* window = showWindow(runtime.engine))
        QObject::connect(
            window, &QQuickWindow::frameSwapped, runtime.links.get(),
            [links = runtime.links.get()] { links->listen(); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

int runApplication(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    nameApplication();

    // A link given to a second start goes to the running instance, which shows it.
    const std::optional<QString> link = DesktopDeepLinkSource::linkFromArguments(app.arguments());
    if (link && DesktopDeepLinkSource::handOver(*link))
        return 0;

    prepareInterface();

    Runtime runtime;
    QObject::connect(
        &runtime.engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    if (qEnvironmentVariableIsSet("ZQV_QUIT_AT_FIRST_FRAME"))
        quitAtTheFrameAsked(runtime, qEnvironmentVariable("ZQV_QUIT_AT_FIRST_FRAME"));
    QCoro::Task<void> started = startUp(runtime, link);
    return app.exec();
}

} // namespace zqv
