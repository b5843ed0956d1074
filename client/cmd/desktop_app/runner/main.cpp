#include "app_library.h"
#include "core/grpc/grpc_library_holder.h"
#include "core/startup/entry/guarded_application.h"
#include "core/platform/method_channel_registry.h"
#include "runner/app_delegate.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before the application: gRPC objects that its queued events still hold end before gRPC does.
    tolvane::GrpcLibraryHolder grpc;
    // Exceptions escaping slots and event handlers are logged; the process keeps running.
    tolvane::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));

    // Every channel is open before App runs; the delegate goes before the registry, which keeps
    // the channels' own objects until the application is gone.
    tolvane::MethodChannelRegistry channels;
    tolvane::AppDelegate delegate;
    delegate.setUpMainWindow(channels);
    delegate.applicationDidFinishLaunching(channels);
    return tolvane::runApp(application, channels);
}
