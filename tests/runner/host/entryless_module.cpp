// A shared library that loads but is not the application module.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int notTheEntry()
{
    return 0;
}
