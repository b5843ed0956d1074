#include "runner/host/app_module_loader.h"
#include "runner/host/guarded_application.h"
#include "runner/host/host_window.h"
#include "runner/host/single_instance_links.h"

#include <cstdio>
#include <memory>

// The host links only Qt: the window is on screen before the module with App and its libraries
// is loaded, which is most of the start-up's time.
int main(int argc, char** argv)
{
    // Exceptions escaping slots and event handlers are logged; the process keeps running.
    tolvane::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));

    // A start with a link for an app that already runs hands it over and ends.
    tolvane::SingleInstanceLinks links(tolvane::singleInstanceServerName(),
                                       tolvane::applicationLinks(QApplication::arguments()));
    if (links.forwardedToRunningApp()) {
        return 0;
    }
    links.listen();

    auto window = std::make_unique<tolvane::HostWindow>(tolvane::readSavedWindowGeometry());
    window->show();
    tolvane::waitUntilExposed(*window);

    const auto loaded = tolvane::loadAppModule(tolvane::appModulePath());
    if (const QString* error = std::get_if<QString>(&loaded)) {
        std::fprintf(stderr, "tolvane: %s\n", qPrintable(*error));
        return 1;
    }
    tolvane::HostStart start{&application, window.release(), application.frameworkErrorReporter(), &links};
    return std::get<tolvane::AppModuleEntry>(loaded)(&start);
}
