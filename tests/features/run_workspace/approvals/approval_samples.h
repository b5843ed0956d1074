#pragma once

// The fake node agent's sample approvals as the tiles receive them (mapped to the app's record),
// and the routing scope they were made for.

#include "features/chat/domain/run_approval_mapping.h"

#include "core/services/capability_routing_scope.h"

#include "testing/fake_llm/fake_run_approvals.h"

#include <functional>

namespace tolvane::test {

using ApprovalEdit = std::function<void(llm::RunApproval&)>;

inline RunApproval mapped(llm::RunApproval message, const ApprovalEdit& edit = {})
{
    if (edit)
        edit(message);
    return mapRunApproval(message);
}

inline CapabilityRoutingScope sampleScope()
{
    return {QStringLiteral("profile"), 3, QStringLiteral("space"), 9};
}

} // namespace tolvane::test
