/*
 * Supplies a default resource access list view whose builder returns null, so it yields no widget.
 */
#include "features/model_config/skills/picker/resource_access_list_view.h"

namespace tolvane {

const Provider<ResourceAccessListView> resourceAccessListViewProvider{"resourceAccessListViewProvider",
    [](Ref&) { return ResourceAccessListView([](const auto&) -> QWidget* { return nullptr; }); }};

} // namespace tolvane
