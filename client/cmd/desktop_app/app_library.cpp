#include "app_library.h"

#include "core/platform/method_channel_registry.h"
#include "core/startup/entry/bootstrap_app.h"
#include "features/referral/links/referral_link_inbox.h"
#include "wiring/host_channel_overrides.h"
#include "wiring/production_overrides.h"

#include <QApplication>
#include <QWidget>

namespace tolvane {

int runApp(QApplication& application, MethodChannelRegistry& channels, std::unique_ptr<QWidget> window)
{
    // The frame outlives the event loop: the window, the providers and the exit hooks live in it.
    std::vector<Override> overrides = productionOverrides();
    appendHostChannelOverrides(overrides, channels);
    AppFrame frame(channels, std::move(overrides));
    frame.window = std::move(window);
    frame.exitCleanup = stopNodeAgentOnClientExit;
    frame.onRootScope = startRootServices;
    routeIncomingLinksToInboxes();
    bootstrapApp(frame);
    return application.exec();
}

}  // namespace tolvane
