#include "app_library.h"

#include "core/platform/method_channel_registry.h"
#include "core/startup/entry/bootstrap_app.h"
#include "wiring/production_overrides.h"

#include <QApplication>

namespace tolvane {

int runApp(QApplication& application, MethodChannelRegistry& channels)
{
    // The frame outlives the event loop: the window, the providers and the exit hooks live in it.
    AppFrame frame(channels, productionOverrides());
    frame.exitCleanup = stopNodeAgentOnClientExit;
    frame.onRootScope = startRootServices;
    bootstrapApp(frame);
    return application.exec();
}

}  // namespace tolvane
