/*
 * Ends the process through qFatal, which keeps the [[noreturn]] promise.
 */
#include "core/async/misuse_check.h"

#include <QtGlobal>

namespace tolvane {

void failUsage(const char* message)
{
    qFatal("usage error: %s", message);
}

}  // namespace tolvane
