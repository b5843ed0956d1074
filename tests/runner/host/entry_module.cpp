// Stands in for the application module: its entry answers with a number the test knows.
#include "runner/module/app_module_entry.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int tolvaneRunAppModule(tolvane::HostStart* start)
{
    return start->window == nullptr ? 42 : 1;
}
