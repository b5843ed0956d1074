/*
 * Decides from an approval's own fields whether it names one exact action, and from that whether
 * it may be approved without a press. hasTrustedIdentity picks the check by the approval's type,
 * and a check answers false at the first field that is absent or does not match. canAutoApprove
 * adds the conditions on status, run id and managed compute. The functions read only the approval
 * passed in and keep no state.
 */
#include "features/run_workspace/approvals/run_approval_trust.h"

#include "core/services/deterministic_encoding.h"

#include <set>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

// The length of a raw SHA-256 digest in bytes; the same digest written as 64 hex characters does
// not pass.
constexpr int kDigestBytes = 32;

bool isDigest(const QByteArray& bytes)
{
    return bytes.size() == kDigestBytes;
}

bool isTrustedReview(const std::optional<RunApprovalReview>& review)
{
    return review && review->isTrustedProjection();
}

} // namespace

bool hasTrustedToolApprovalIdentity(const RunApproval& approval)
{
    const auto& tool = approval.toolExecution;
    if (!tool)
        return false;
    // The empty test is needed beside the comparison: two empty ids would compare equal and bind
    // the approval to no call.
    if (tool->toolCallId.isEmpty() || tool->toolCallId != approval.relatedToolCallId)
        return false;
    if (tool->toolName.isEmpty())
        return false;
    if (tool->approvalKind <= 0 || tool->riskLevel <= 0 || tool->callSource <= 0)
        return false;
    return isTrustedReview(tool->review);
}

bool hasTrustedLifecycleHookApprovalIdentity(const RunApproval& approval)
{
    const auto& hook = approval.lifecycleHook;
    if (!hook)
        return false;
    if (hook->invocationId.isEmpty() || hook->hookId.isEmpty() || hook->handlerId.isEmpty())
        return false;
    if (hook->eventKind == RunLifecycleHookEventKind::unspecified || hook->requiredAccesses.isEmpty())
        return false;
    if (!isTrustedReview(hook->review))
        return false;
    const auto& evaluations = hook->review->permissionEvaluations;
    // Equal sizes let one index walk both lists. Order counts too: accesses A, B against
    // evaluations of B, A are refused.
    if (evaluations.size() != hook->requiredAccesses.size())
        return false;
    // Position by position: the review must have judged exactly the accesses the hook needs.
    for (qsizetype i = 0; i < evaluations.size(); ++i) {
        if (!evaluations[i].has_access())
            return false;
        if (!sameDeterministicEncoding(evaluations[i].access(), hook->requiredAccesses[i]))
            return false;
    }
    return true;
}

bool hasTrustedFileChangesApprovalIdentity(const RunApproval& approval)
{
    const auto& changes = approval.fileChanges;
    if (!changes)
        return false;
    if (!isDigest(changes->reviewSha256) || changes->totalFiles <= 0 || changes->requiredAccesses.isEmpty())
        return false;
    std::set<int> operations;
    for (const auto& access : changes->requiredAccesses) {
        if (!access.has_file_system())
            return false;
        const auto& fileSystem = access.file_system();
        if (fileSystem.scope() != llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE)
            return false;
        const auto operation = fileSystem.operation();
        if (operation != llm::AGENT_FILE_SYSTEM_OPERATION_WRITE && operation != llm::AGENT_FILE_SYSTEM_OPERATION_DELETE)
            return false;
        // An operation may occur once. Write and delete together pass, a second write is refused,
        // so the list holds at most two accesses.
        if (!operations.insert(operation).second)
            return false;
    }
    return true;
}

bool hasTrustedConnectorActionIdentity(const RunApproval& approval)
{
    const auto& action = approval.connectorAction;
    if (!action)
        return false;
    // The action must be the one the approval itself refers to, and as with tool calls two empty
    // ids do not count as a match.
    if (action->actionId.isEmpty() || action->actionId != approval.relatedArtifactId)
        return false;
    if (!isDigest(action->actionSha256) || action->integrationId.isEmpty())
        return false;
    if (action->kind == llm::AGENT_INTEGRATION_KIND_UNSPECIFIED
        || action->operation == llm::AGENT_INTEGRATION_OPERATION_UNSPECIFIED)
        return false;
    if (!action->target.has_resource_id() && !action->target.has_browser_origin())
        return false;
    if (action->accountRevision <= 0 || !isDigest(action->capabilitySha256))
        return false;
    return action->permissionProfileRevision > 0 && isDigest(action->permissionProfileSha256);
}

bool requiresTrustedIdentity(RunApprovalType type)
{
    // Keep these types in step with hasTrustedIdentity: one listed only here would reach the
    // default there and pass unchecked.
    switch (type) {
    case RunApprovalType::toolExecution:
    case RunApprovalType::lifecycleHook:
    case RunApprovalType::fileChanges:
    case RunApprovalType::connectorAction: return true;
    default: return false;
    }
}

bool hasTrustedIdentity(const RunApproval& approval)
{
    switch (approval.type) {
    case RunApprovalType::toolExecution: return hasTrustedToolApprovalIdentity(approval);
    case RunApprovalType::lifecycleHook: return hasTrustedLifecycleHookApprovalIdentity(approval);
    case RunApprovalType::fileChanges: return hasTrustedFileChangesApprovalIdentity(approval);
    case RunApprovalType::connectorAction: return hasTrustedConnectorActionIdentity(approval);
    default: return true;
    }
}

bool isManagedComputeApproval(const RunApproval& approval)
{
    const auto& tool = approval.toolExecution;
    // Either sign is enough, and the approval's type is not consulted.
    return tool && (tool->managedComputeEgress || tool->toolName == QStringLiteral("managed_rag_remote_inference"));
}

bool canAutoApprove(const RunApproval& approval)
{
    if (approval.status != RunApprovalStatus::pending || approval.runId.isEmpty())
        return false;
    // A LAN compute ask is always the user's own decision, whatever its type says.
    if (isManagedComputeApproval(approval))
        return false;
    // An agent step needs no evidence, four types need their full identity, and a type not listed
    // here waits for a press.
    switch (approval.type) {
    case RunApprovalType::agentStep: return true;
    case RunApprovalType::fileChanges:
    case RunApprovalType::toolExecution:
    case RunApprovalType::lifecycleHook:
    case RunApprovalType::connectorAction: return hasTrustedIdentity(approval);
    default: return false;
    }
}

} // namespace tolvane
