#include "app_library.h"
#include "core/platform/method_channel_registry.h"
#include "runner/app_delegate.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    // Closing the main window quits the application.
    QApplication::setQuitOnLastWindowClosed(true);

    // Every channel is open before App runs; the delegate goes before the registry, which keeps
    // the channels' own objects until the application is gone.
    tolvane::MethodChannelRegistry channels;
    tolvane::AppDelegate delegate;
    delegate.setUpMainWindow(channels);
    delegate.applicationDidFinishLaunching(channels);
    return tolvane::runApp(application, channels);
}
