#pragma once

// The user's answer to a staged changeset: the project's pending file-changes approval of the
// changeset's own run, issued for the digest of the changes the user reviewed and carrying its
// complete evidence, is resolved. An approval of another run, of other changes or with broken
// evidence is never touched: an answer never covers changes the user did not see.
//
//   RunApproval resolved = co_await resolveFileChangeset(service.approvals(), projectId, changeset, true);

#include "features/chat/domain/run_approval.h"
#include "features/chat/domain/stream_payloads.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace tolvane {

class LLMApprovalService;

// No pending file-changes approval of the run among the project's approvals.
class PendingFileChangesApprovalNotFound : public std::runtime_error {
public:
    PendingFileChangesApprovalNotFound() : std::runtime_error("pending Run approval not found") {}
};

// The first, in the order listed, of type file changes, status pending, the changeset's run, a
// review digest equal to the changeset's and trusted file-change evidence; none for a blank run id
// or a changeset without a full digest.
std::optional<RunApproval> pendingFileChangesApproval(const std::vector<RunApproval>& approvals,
    const FileChangeset& changeset);

// Lists the project's pending approvals and approves (or rejects) the changeset's approval.
// Throws PendingFileChangesApprovalNotFound when there is none, and the service's failures.
QCoro::Task<RunApproval> resolveFileChangeset(LLMApprovalService& approvals, QString projectId,
    FileChangeset changeset, bool approve);

} // namespace tolvane
