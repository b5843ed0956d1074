/*
 * Brings the app up in a fixed order: application, exposed window, module, then the module's
 * entry, which is handed both of the former. The driver is queued as a zero-delay timer before
 * that entry is called.
 */
#include "bench/app_driver/app_process.h"

#include "runner/host/app_module_loader.h"
#include "runner/host/guarded_application.h"
#include "runner/host/host_window.h"
#include "runner/host/saved_window_geometry.h"

#include <QTimer>

#include <cstdio>
#include <memory>

namespace bench {

int runAppWith(int argc, char** argv, std::function<int()> drive)
{
    tolvane::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    auto window = std::make_unique<tolvane::HostWindow>(tolvane::readSavedWindowGeometry());
    window->show();
    tolvane::waitUntilExposed(*window);
    const auto loaded = tolvane::loadAppModule(tolvane::appModulePath());
    // The result holds either an error text or the entry. The error has to be ruled out before
    // std::get below, which throws on the wrong alternative.
    if (const QString* error = std::get_if<QString>(&loaded)) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(*error));
        return 1;
    }
    // The driver's first turn comes once App's entry runs the event loop.
    int code = 0;
    QTimer::singleShot(0, &application, [&code, drive = std::move(drive)] {
        code = drive();
        QCoreApplication::exit(code);
    });
    tolvane::HostStart start{&application, window.release(), application.frameworkErrorReporter(), nullptr};
    const int appCode = std::get<tolvane::AppModuleEntry>(loaded)(&start);
    // A driver's failure takes precedence: 3 from the driver and 0 from the app give 3, while 0
    // and 1 give 1.
    return code != 0 ? code : appCode;
}

}  // namespace bench
