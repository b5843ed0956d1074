#include "runner/module/app_module_entry.h"

#include "app_library.h"
#include "core/grpc/grpc_runtime.h"
#include "core/platform/incoming_links.h"
#include "core/platform/method_channel_registry.h"
#include "core/platform/motion/reduced_motion.h"
#include "core/startup/entry/framework_error_filter.h"
#include "runner/app_delegate.h"
#include "runner/linux/desktop_motion_setting.h"

#include <QWidget>

#include <memory>
#include <type_traits>

extern "C" Q_DECL_EXPORT int tolvaneRunAppModule(tolvane::HostStart* start)
{
    tolvane::keepGrpcInitialised();
    *start->frameworkErrorReporter = &tolvane::reportFrameworkError;
    if (start->links) {
        start->links->setSink([](const QString& link) { tolvane::deliverIncomingLink(link); });
    }

    // Every channel is open before App runs; the delegate goes before the registry, which keeps
    // the channels' own objects until the application is gone.
    tolvane::MethodChannelRegistry channels;
    tolvane::AppDelegate delegate;
    // Followed for as long as App runs.
    tolvane::DesktopMotionSetting motion([](bool reduced) { tolvane::deliverReducedMotion(reduced); });
    delegate.setUpMainWindow(channels);
    delegate.applicationDidFinishLaunching(channels);
    return tolvane::runApp(*start->application, channels, std::unique_ptr<QWidget>(start->window));
}

// The host resolves the entry by name: a change of its type must show here at compile time.
static_assert(std::is_same_v<decltype(&tolvaneRunAppModule), tolvane::AppModuleEntry>);
