#pragma once

// The user's answer to a staged changeset: the project's pending file-changes approval of the
// changeset's own run is resolved; an approval of another run is never touched, whatever it stages.
//
//   RunApproval resolved = co_await resolveFileChangeset(service.approvals(), projectId, changeset.runId, true);

#include "features/chat/domain/run_approval.h"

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

// The first, in the order listed, of type file changes, status pending and the run `runId`; none
// for a blank run id.
std::optional<RunApproval> pendingFileChangesApproval(const std::vector<RunApproval>& approvals,
    const QString& runId);

// Lists the project's pending approvals and approves (or rejects) the run's file-changes approval.
// Throws PendingFileChangesApprovalNotFound when there is none, and the service's failures.
QCoro::Task<RunApproval> resolveFileChangeset(LLMApprovalService& approvals, QString projectId, QString runId,
    bool approve);

} // namespace tolvane
