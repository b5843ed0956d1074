#include "internal/update/crash_point.h"

namespace updater {

namespace {
CrashHook g_hook = nullptr;
}

void setCrashHook(CrashHook hook)
{
    g_hook = hook;
}

void crashPoint(const char* point)
{
    if (g_hook)
        g_hook(point);
}

} // namespace updater
