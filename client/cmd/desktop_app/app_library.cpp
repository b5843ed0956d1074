#include "app_library.h"

#include "core/log/tagged_logger.h"
#include "core/platform/memory/startup_pages.h"
#include "core/platform/method_channel_registry.h"
#include "core/startup/entry/bootstrap_app.h"
#include "features/referral/links/referral_link_inbox.h"
#include "wiring/host_channel_overrides.h"
#include "wiring/production_overrides.h"

#include <QApplication>
#include <QtConcurrent>
#include <QWidget>

namespace tolvane {

namespace {

// What only the start read of the app's own binary goes back to the kernel once it has run.
void releaseStartupPagesInTheBackground(QObject* context)
{
    QtConcurrent::run([] { return releaseStartupOnlyPages(); }).then(context, [](std::size_t bytes) {
        static const TaggedLogger logger(QStringLiteral("Memory"));
        logger.i(QStringLiteral("释放启动专用页面 %1 KB").arg(bytes / 1024));
    });
}

}  // namespace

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
    releaseStartupPagesInTheBackground(&application);
    return application.exec();
}

}  // namespace tolvane
