/*
 * Adapts the application router to the shell's navigation interface, forwarding reads, moves and
 * change signals. It keeps a reference to the router, which must outlive it.
 */
#include "features/shell/presentation/models/router_shell_navigation.h"

#include "core/router/app_location.h"

namespace tolvane {

RouterShellNavigation::RouterShellNavigation(AppRouter& router, std::function<void(int)> goBranch,
                                             QObject* parent)
    : ShellNavigation(parent), router_(router), goBranch_(std::move(goBranch))
{
    connect(&router_, &AppRouter::changed, this, &ShellNavigation::changed);
}

QString RouterShellNavigation::locationPath() const
{
    const QString location = router_.location();
    // An empty location counts as home; otherwise only the parsed path is returned.
    return location.isEmpty() ? QStringLiteral("/") : AppLocation::parse(location).path;
}

int RouterShellNavigation::currentBranch() const
{
    return router_.currentBranch();
}

void RouterShellNavigation::go(const QString& location)
{
    router_.go(location);
}

void RouterShellNavigation::goBranch(int branch)
{
    // A supplied callback replaces the router's own branch switch; it does not run in addition to
    // it.
    if (goBranch_) {
        goBranch_(branch);
    } else {
        router_.goBranch(branch);
    }
}

}  // namespace tolvane
