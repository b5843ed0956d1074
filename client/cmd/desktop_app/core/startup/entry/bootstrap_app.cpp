#include "core/startup/entry/bootstrap_app.h"

#include "core/async/guarded_launch.h"
#include "core/async/unhandled_error.h"
#include "core/caret/caret_blink_rest.h"
#include "core/file/paths/app_dir.h"
#include "core/log/app_log_service.h"
#include "core/log/log.h"
#include "core/log/safe_debug_print.h"
#include "core/persistence/app_preferences.h"
#include "core/persistence/settings_preference_store.h"
#include "core/platform/method_channel.h"
#include "core/platform/platform_channels.h"
#include "core/startup/entry/app_folder_check.h"
#include "core/startup/gate/app_startup_gate.h"
#include "core/startup/gate/bootstrap_loader.h"
#include "core/startup/gate/startup_failure_page.h"
#include "core/startup/neighbours/referral_links.h"
#include "core/startup/root/tolvane_app.h"
#include "core/theme/control_style.h"
#include "core/theme/theme_style_sheet.h"
#include "core/utils/app_errors.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scroll_area_accessible.h"
#include "core/window/main_window_options.h"
#include "core/window/window_geometry_preferences.h"
#include "core/window/window_state_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QThreadPool>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Qt's raster engine borrows the global pool to split large fills: the splash's emblem alone starts
// a thread per core. The app's own jobs through the pool are occasional, so idle threads go after
// a short wait rather than Qt's 30 s; a later job pays a thread start, well under a millisecond.
constexpr int kIdleWorkerExpiryMs = 2000;

QCoro::Task<void> startFromFolders(AppFrame& frame);

QString joined(const QString& root, const QString& first, const QString& second = {})
{
    QString path = QDir(root).filePath(first);
    return second.isEmpty() ? path : QDir(path).filePath(second);
}

void logEscapedError(const std::exception_ptr& error, const QString&)
{
    Log::e(QStringLiteral("捕获到未处理的异步错误"), {.error = LogError(error)});
}

QCoro::Task<void> nothingToClean()
{
    co_return;
}

// The window start-up fills: the host's or a new one. What an earlier attempt put in it goes, the
// window stays: a retry neither closes nor reopens it.
QWidget& emptiedWindow(AppFrame& frame)
{
    if (!frame.window) {
        frame.window = std::make_unique<QWidget>();
        frame.window->setObjectName(QStringLiteral("main_window"));
    }
    delete frame.window->layout();
    for (QWidget* child : frame.window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) {
            delete child;
        }
    }
    return *frame.window;
}

// A window with only the failure page: nothing else can run without the folders. Retrying checks
// them again (the user may have mended them meanwhile).
void showFolderFailure(AppFrame& frame, const QString& problem)
{
    Log::e(QStringLiteral("应用文件夹不可用，启动已停止"));
    auto* layout = columnLayout(&emptiedWindow(frame), {0, 0, 0, 0});
    layout->addWidget(new StartupFailurePage(
        [&frame] {
            // The page goes once this click has been handled; the window stays.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&frame] {
                    emptiedWindow(frame);
                    launchGuarded(startFromFolders(frame));
                },
                Qt::QueuedConnection);
        },
        problem));
    applyMainWindowOptions(frame.window.get(), mainWindowOptions(WindowStateService::readSavedSize()));
    frame.window->show();
}

}  // namespace

AppFrame::~AppFrame()
{
    // The views read the providers until they go.
    exitHook.reset();
    WindowStateService::instance().detach();
    window.reset();
}

void bootstrapApp(AppFrame& frame)
{
    installSafeDebugPrint();  // acts once per process
    useAppFontFamiliesByDefault();
    useControlStyle();
    // Before any window shows: an interface Qt made for a widget stays that widget's.
    installScrollAreaAccessible();
    restCaretBlinkWhenIdle();
    QThreadPool::globalInstance()->setExpiryTimeout(kIdleWorkerExpiryMs);
    setUnhandledErrorHandler(logEscapedError);
    launchGuarded(runStartupBody(frame));
}

QCoro::Task<void> runStartupBody(AppFrame& frame)
{
    startReferralLinks();
    QCoro::Task<void> starting = startFromFolders(frame);
    co_await std::move(starting);
}

namespace {

QCoro::Task<void> startFromFolders(AppFrame& frame)
{
    const MethodChannel pathsChannel(frame.channels, kPlatformPathsChannel);
    std::optional<QString> problem;
    try {
        QCoro::Task<PlatformPaths> resolving = AppDir::initialize(pathsChannel);
        const PlatformPaths paths = co_await std::move(resolving);
        problem = unusableFolderReason(paths);
    } catch (const ArgumentError&) {
        problem = relativeHomeReason();
    }
    if (problem) {
        showFolderFailure(frame, *problem);
        co_return;
    }
    const QString configRoot = AppDir::configDir().value_or(QString());
    const QString stateRoot = AppDir::stateDir().value_or(QString());

    setAppPreferences(std::make_shared<SettingsPreferenceStore>(
        QDir(configRoot).filePath(kPreferencesFileInConfig)));
    QCoro::Task<bool> logging = AppLogService::instance().initializeDirectory(
        joined(stateRoot, QStringLiteral("ui"), QStringLiteral("logs")),
        joined(configRoot, QStringLiteral("ui")));
    co_await std::move(logging);

    frame.windowManager = new QtWindowManager(&emptiedWindow(frame));
    const MainWindowOptions options = mainWindowOptions(WindowStateService::readSavedSize());

    BootstrapLoaderSteps steps = frame.root.read(bootstrapLoaderStepsProvider);
    auto* gate = new AppStartupGate(
        frame.root, [steps] { return loadApplicationBootstrap(steps); },
        [onRootScope = frame.onRootScope](ProviderContainer& scope) {
            if (onRootScope) {
                onRootScope(scope);
            }
            return new TolvaneApp(scope);
        });
    auto* layout = columnLayout(frame.window.get(), {0, 0, 0, 0});
    layout->addWidget(gate);

    WindowStateService& windowState = WindowStateService::instance();
    QCoro::Task<void> arming = windowState.init(
        *frame.windowManager, frame.exitCleanup ? frame.exitCleanup : nothingToClean);
    co_await std::move(arming);
    // Closing the window never ends the application by itself: only the exit flow or the Quit
    // menu item does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    frame.exitHook = std::make_unique<ApplicationExitHook>(
        [&windowState] { return windowState.requestApplicationExit(); }, frame.quit);
    // A hidden window comes back from a tray, or by starting the app again. A desktop without a
    // tray leaves a user who does not know the second way with a window gone for good: there a
    // close quits, once the pages holding unsaved work have agreed.
    const bool hasTray = frame.hasSystemTray ? frame.hasSystemTray() : QSystemTrayIcon::isSystemTrayAvailable();
    windowState.setCloseEndsApplication(
        hasTray ? std::function<void()>() : [hook = QPointer<ApplicationExitHook>(frame.exitHook.get())] {
            if (hook) {
                hook->handleQuitRequest();
            }
        });

    applyMainWindowOptions(frame.window.get(), options);
    frame.window->show();
    frame.window->activateWindow();
    frame.window->setFocus();
}

}  // namespace

}  // namespace tolvane
