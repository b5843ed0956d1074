#pragma once

// The view that lists the resources an agent request wants to reach, as the approval dialogs show
// them. The approvals own it; the dependency details reach it here (an empty list is a box of no
// size).

#include "core/state/provider.h"

#include "brivanta/facade/llm/permissions.pb.h"

#include <functional>
#include <vector>

class QWidget;

namespace tolvane {

using ResourceAccessListView =
    std::function<QWidget*(const std::vector<brivanta::facade::llm::AgentResourceAccess>& accesses)>;

extern const Provider<ResourceAccessListView> resourceAccessListViewProvider;

} // namespace tolvane
