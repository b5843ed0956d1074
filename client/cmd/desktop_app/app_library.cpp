#include "app_library.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/tagged_logger.h"
#include "core/platform/memory/binary_code_pages.h"
#include "core/platform/memory/startup_pages.h"
#include "core/platform/method_channel_registry.h"
#include "core/startup/entry/bootstrap_app.h"
#include "features/referral/links/referral_link_inbox.h"
#include "wiring/host_channel_overrides.h"
#include "wiring/production_overrides.h"

#include <QApplication>
#include <QtConcurrent>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace tolvane {

namespace {

// Runs a release of pages off the UI thread and logs what it gave back.
void releaseInTheBackground(QObject* context, std::size_t (*release)(), QString message)
{
    QtConcurrent::run(release).then(context, [message](std::size_t bytes) {
        static const TaggedLogger logger(QStringLiteral("Memory"));
        logger.i(message.arg(bytes / 1024));
    });
}

// Start-up runs much code once only: loading, the first layout and paint, the connection's
// handshake. Once the root view has drawn its first page, the read-only pages of the loaded
// binaries go back to the kernel; those the running app reads again map back in.
constexpr std::chrono::seconds kStartupSettle{3};

void releaseCodePagesOnceSettled(QObject* context)
{
    QTimer::singleShot(kStartupSettle, context, [context] {
        releaseInTheBackground(context, releaseBinaryCodePages, QStringLiteral("启动完成，释放程序代码页面 %1 KB"));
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
    // The gate builds the root scope once, when start-up has loaded.
    frame.onRootScope = [&application](ProviderContainer& scope) {
        startRootServices(scope);
        releaseCodePagesOnceSettled(&application);
    };
    routeIncomingLinksToInboxes();
    bootstrapApp(frame);
    // What only the start read of the app's own binary goes back to the kernel once it has run.
    releaseInTheBackground(&application, releaseStartupOnlyPages, QStringLiteral("释放启动专用页面 %1 KB"));
    const int status = application.exec();
    // The frame's providers go after this: a call still open (a poll sent in the last turn) ends
    // first, so what awaits it unwinds instead of staying suspended past the exit.
    NodeAgentConnector::instance().endCallsBeforeExit();
    return status;
}

}  // namespace tolvane
