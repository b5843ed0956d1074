#pragma once

// The shell route's view for the router: the shell page around the navigation shell's branch
// stack, following the router's location and switching branches through the navigation shell.
//
//   new RouterView(router, wrapPage, [&](NavigationShell& shell) {
//       return buildShellPage(shell, router, scope);
//   });

#include "core/router/router_view.h"
#include "core/state/provider_container.h"

namespace tolvane {

class ShellPage;

ShellPage* buildShellPage(NavigationShell& shell, AppRouter& router, ProviderContainer& scope);

}  // namespace tolvane
