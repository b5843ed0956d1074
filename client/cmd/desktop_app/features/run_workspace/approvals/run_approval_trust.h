#pragma once

// Whether an approval binds its decision to one exact action. An approval of a tool call, a
// lifecycle hook, file changes or a connector action whose evidence is incomplete is shown, but
// nothing may be decided on it, neither by a press nor by the run's automatic confirmation.
//
//   if (requiresTrustedIdentity(approval.type) && !hasTrustedIdentity(approval)) ... // no actions

#include "features/chat/domain/run_approval.h"

namespace tolvane {

bool hasTrustedToolApprovalIdentity(const RunApproval& approval);
bool hasTrustedLifecycleHookApprovalIdentity(const RunApproval& approval);
bool hasTrustedFileChangesApprovalIdentity(const RunApproval& approval);
bool hasTrustedConnectorActionIdentity(const RunApproval& approval);

// Tool, hook, file-change and connector-action approvals carry a binding to check.
bool requiresTrustedIdentity(RunApprovalType type);
// The rule of the approval's type; true for the types without one.
bool hasTrustedIdentity(const RunApproval& approval);

// The approval asks to send a retrieval step to a LAN compute node: it has a tile of its own and
// is never confirmed automatically.
bool isManagedComputeApproval(const RunApproval& approval);

// Whether the run's automatic confirmation may approve this approval without a press.
bool canAutoApprove(const RunApproval& approval);

} // namespace tolvane
