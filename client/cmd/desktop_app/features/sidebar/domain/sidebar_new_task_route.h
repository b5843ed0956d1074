#pragma once

// Where the sidebar's new-task action goes: into the current project, through a project choice,
// to creating a first project, or nowhere while the list is not settled.
//
//   const SidebarNewTaskRoute route = resolveSidebarNewTaskRoute(current.project(), projects.state());
//   if (route.kind == SidebarNewTaskRouteKind::useCurrent) controller.createRootThread(*route.project, title);

#include "features/chat/domain/chat_project.h"

#include "core/state/async_value.h"

#include <optional>
#include <vector>

namespace tolvane {

enum class SidebarNewTaskRouteKind { useCurrent, chooseWorkspace, createWorkspace, blocked };

struct SidebarNewTaskRoute {
    SidebarNewTaskRouteKind kind = SidebarNewTaskRouteKind::blocked;
    std::optional<ChatProject> project;   // set for useCurrent only

    bool operator==(const SidebarNewTaskRoute&) const = default;
};

// Blocked also during a reload that still shows an earlier list: the current project may be gone
// from the next one.
SidebarNewTaskRoute resolveSidebarNewTaskRoute(const ChatProject* current,
    const AsyncValue<std::vector<ChatProject>>& projects);

} // namespace tolvane
