#include "runner/host/app_module_loader.h"
#include "runner/host/guarded_application.h"
#include "runner/host/host_window.h"
#include "runner/host/single_instance_links.h"

#include <QThreadPool>

#include <cstdio>
#include <memory>

namespace {

// The links' listener lives as long as the app runs and closes when it returns.
int startApp(tolvane::GuardedApplication& application)
{
    // A start on the data of an app that already runs hands its links over, brings that app's
    // window forward and ends.
    tolvane::SingleInstanceLinks links(tolvane::singleInstanceServerName(),
                                       tolvane::applicationLinks(QApplication::arguments()));
    if (links.forwardedToRunningApp()) {
        return 0;
    }
    // The socket is made while the window is built, and served once the window is up: later
    // starts find this app as soon as the socket is in place.
    links.startListening();

    auto window = std::make_unique<tolvane::HostWindow>(tolvane::readSavedWindowGeometry());
    window->show();
    links.showOnRequest(window.get());
    tolvane::waitUntilExposed(*window);
    links.listen();

    const auto loaded = tolvane::loadAppModule(tolvane::appModulePath());
    if (const QString* error = std::get_if<QString>(&loaded)) {
        std::fprintf(stderr, "tolvane: %s\n", qPrintable(*error));
        return 1;
    }
    tolvane::HostStart start{&application, window.release(), application.frameworkErrorReporter(), &links};
    return std::get<tolvane::AppModuleEntry>(loaded)(&start);
}

}  // namespace

// The host links only Qt: the window is on screen before the module with App and its libraries
// is loaded, which is most of the start-up's time.
int main(int argc, char** argv)
{
    // Exceptions escaping slots and event handlers are logged; the process keeps running.
    tolvane::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    const int code = startApp(application);
    // Work the app left on the shared workers (a preview still being drawn for a page that went
    // with the window, a file still being read) ends while the application whose fonts it may
    // draw with is still there; the pool would wait for it anyway, but only once that was gone.
    QThreadPool::globalInstance()->waitForDone();
    return code;
}
