/*
 * Fills the process-wide RoutePages registry with one factory per screen name, so that the tabbed
 * screen and five of its pages can each be created by name.
 */
#include "features/environment/environment_page/environment_screen_registration.h"

#include "core/router/route_pages.h"
#include "features/environment/cpu/presentation/pages/cpu_env_page.h"
#include "features/environment/disk/presentation/pages/disk_env_page.h"
#include "features/environment/environment_page/environment_page.h"
#include "features/environment/gpu/presentation/pages/gpu_env_page.h"
#include "features/environment/memory/presentation/pages/memory_env_page.h"
#include "features/environment/os/presentation/pages/os_env_page.h"

namespace tolvane {

// The factories keep a reference to scope, not a copy, so the container must outlive every use of
// them. Each call makes a new widget without a parent and ignores the route match and the router;
// a page shown alone is therefore a different widget from the one inside the tabs.
void registerEnvironmentScreens(ProviderContainer& scope)
{
    RoutePages& pages = RoutePages::instance();
    pages.registerScreen(QStringLiteral("EnvironmentPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new EnvironmentPage(scope); });
    pages.registerScreen(QStringLiteral("GpuEnvPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new GpuEnvPage(scope); });
    pages.registerScreen(QStringLiteral("CpuEnvPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new CpuEnvPage(scope); });
    pages.registerScreen(QStringLiteral("MemoryEnvPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new MemoryEnvPage(scope); });
    pages.registerScreen(QStringLiteral("DiskEnvPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new DiskEnvPage(scope); });
    pages.registerScreen(QStringLiteral("OsEnvPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new OsEnvPage(scope); });
}

} // namespace tolvane
