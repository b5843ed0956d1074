/*
 * Builds the revision counter, which starts at zero, when its provider is first used.
 */
#include "features/ai_workspace/state/host_capability_revision.h"

namespace tolvane {

const NotifierProvider<HostCapabilityRevisionNotifier> hostCapabilityRevisionProvider{
    "hostCapabilityRevisionProvider", [](Ref&) { return std::make_unique<HostCapabilityRevisionNotifier>(); }};

} // namespace tolvane
