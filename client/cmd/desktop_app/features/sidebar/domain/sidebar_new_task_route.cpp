#include "features/sidebar/domain/sidebar_new_task_route.h"

#include <algorithm>

namespace tolvane {

SidebarNewTaskRoute resolveSidebarNewTaskRoute(const ChatProject* current,
    const AsyncValue<std::vector<ChatProject>>& projects)
{
    if (projects.isLoading() || projects.hasError() || !projects.hasValue())
        return {SidebarNewTaskRouteKind::blocked, std::nullopt};
    const auto& listed = projects.value();
    if (current && !current->id.isEmpty()
        && std::any_of(listed.begin(), listed.end(), [current](const ChatProject& p) { return p.id == current->id; }))
        return {SidebarNewTaskRouteKind::useCurrent, *current};
    return {listed.empty() ? SidebarNewTaskRouteKind::createWorkspace : SidebarNewTaskRouteKind::chooseWorkspace,
        std::nullopt};
}

} // namespace tolvane
