// Stands in for the application module: it takes the host's links and ends the app with the
// first one written on its output.
#include "runner/module/app_module_entry.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

extern "C" Q_DECL_EXPORT int tolvaneRunAppModule(tolvane::HostStart* start)
{
    if (start->links == nullptr) {
        return 1;
    }
    start->links->setSink([](const QString& link) {
        std::printf("%s\n", qPrintable(link));
        std::fflush(stdout);
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    return QCoreApplication::exec();
}
