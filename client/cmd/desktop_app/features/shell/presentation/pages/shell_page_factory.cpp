#include "features/shell/presentation/pages/shell_page_factory.h"

#include "features/shell/presentation/models/router_shell_navigation.h"
#include "features/shell/presentation/pages/shell_page.h"

#include <QStackedWidget>

namespace tolvane {

ShellPage* buildShellPage(NavigationShell& shell, AppRouter& router, ProviderContainer& scope)
{
    // The navigation adapter lives as long as the page that uses it.
    auto navigation = std::make_unique<RouterShellNavigation>(router, shell.goBranch);
    auto* page = new ShellPage(scope, *navigation, shell.branches);
    navigation.release()->setParent(page);
    return page;
}

}  // namespace tolvane
