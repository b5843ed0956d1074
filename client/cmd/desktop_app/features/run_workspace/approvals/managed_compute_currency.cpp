/*
 * Decides whether a managed compute approval matches the scope in force by a chain of early exits
 * that starts with the optionals the later checks dereference.
 */
#include "features/run_workspace/approvals/managed_compute_currency.h"

namespace tolvane {

namespace {

const QString kManagedComputeTool = QStringLiteral("managed_rag_remote_inference");

} // namespace

bool isManagedComputeRequestCurrent(const RunApproval& approval, const std::optional<CapabilityRoutingScope>& scope)
{
    if (!scope || !approval.toolExecution || !approval.toolExecution->managedComputeEgress)
        return false;
    const auto& tool = *approval.toolExecution;
    const auto& egress = *tool.managedComputeEgress;
    // An equal scope alone is not enough; the run ids must match too.
    if (!egress.isComplete() || !(egress.scope() == *scope) || egress.runId() != approval.runId)
        return false;
    if (approval.type != RunApprovalType::toolExecution || approval.approvalId.isEmpty())
        return false;
    if (tool.toolName != kManagedComputeTool)
        return false;
    // Two empty ids would compare equal, so emptiness is ruled out first.
    if (tool.toolCallId.isEmpty() || tool.toolCallId != approval.relatedToolCallId)
        return false;
    return tool.approvalKind > 0 && tool.callSource > 0;
}

} // namespace tolvane
