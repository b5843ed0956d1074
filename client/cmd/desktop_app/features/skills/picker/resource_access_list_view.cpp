/*
 * Binds the provider to the approvals' own list widget; each call makes a new one without a
 * parent, which the caller has to place or delete.
 */
#include "features/skills/picker/resource_access_list_view.h"

#include "features/notifications/presentation/approval/approval_boxes.h"

namespace tolvane {

const Provider<ResourceAccessListView> resourceAccessListViewProvider{"resourceAccessListViewProvider",
    [](Ref&) {
        return ResourceAccessListView([](const std::vector<brivanta::facade::llm::AgentResourceAccess>& accesses)
                                          -> QWidget* { return new AgentResourceAccessList(accesses); });
    }};

} // namespace tolvane
