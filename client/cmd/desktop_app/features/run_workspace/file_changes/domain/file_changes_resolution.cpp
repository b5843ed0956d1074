/*
 * Finds the pending approval bound to a reviewed changeset by run and digest, then sends the
 * user's decision for it.
 */
#include "features/run_workspace/file_changes/domain/file_changes_resolution.h"

#include "features/run_workspace/approvals/run_approval_trust.h"

#include "features/chat/engine/llm_approval_service.h"

namespace tolvane {

namespace {

// Length of a raw SHA-256 digest; its 64-character hex form would not pass.
constexpr qsizetype kDigestBytes = 32;

} // namespace

std::optional<RunApproval> pendingFileChangesApproval(const std::vector<RunApproval>& approvals,
    const FileChangeset& changeset)
{
    // Checked before the search because two empty digests would compare equal and match an
    // approval to a changeset without one.
    if (changeset.runId.trimmed().isEmpty() || changeset.reviewSha256.size() != kDigestBytes)
        return std::nullopt;
    for (const RunApproval& approval : approvals) {
        if (approval.type != RunApprovalType::fileChanges || approval.status != RunApprovalStatus::pending
            || approval.runId != changeset.runId)
            continue;
        if (approval.fileChanges && approval.fileChanges->reviewSha256 == changeset.reviewSha256
            && hasTrustedFileChangesApprovalIdentity(approval))
            return approval;
    }
    return std::nullopt;
}

// The project id and changeset are taken by value, since the coroutine may resume after the
// caller's copies are gone. The service is a reference and must outlive the task.
QCoro::Task<RunApproval> resolveFileChangeset(LLMApprovalService& approvals, QString projectId,
    FileChangeset changeset, bool approve)
{
    QCoro::Task<std::vector<RunApproval>> listing = approvals.listPendingRunApprovals(projectId.toStdString());
    const std::vector<RunApproval> pending = co_await listing;
    const std::optional<RunApproval> approval = pendingFileChangesApproval(pending, changeset);
    if (!approval)
        throw PendingFileChangesApprovalNotFound();
    // The ids sent are those of the matched approval, not the caller's project id.
    QCoro::Task<RunApproval> resolving = approvals.resolveRunApproval(approval->approvalId.toStdString(),
        approve ? RunApprovalDecision::approve : RunApprovalDecision::reject, approval->projectId.toStdString(),
        approval->runId.toStdString());
    co_return co_await resolving;
}

} // namespace tolvane
