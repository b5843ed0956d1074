#pragma once

// The one way a run approval is decided from the UI: one ResolveRunApproval call, whose request
// id repeats for an identical decision. Throws the public failure when the call fails or the
// reply is not a success.
//
//   RunApproval after = co_await gateway.resolveRunApproval(id, RunApprovalDecision::approve,
//       projectId, runId);

#include "features/chat/engine/run_approval_answers.h"

#include "features/chat/domain/run_approval.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <vector>

namespace tolvane {

class LLMApprovalService;

class RunApprovalResolutionGateway {
public:
    virtual ~RunApprovalResolutionGateway() = default;

    virtual QCoro::Task<RunApproval> resolveRunApproval(QString approvalId, RunApprovalDecision decision,
        QString projectId, QString runId, std::vector<RunApprovalAnswerInput> answers = {}) = 0;
};

// Forwards to the agent service's approvals; without state of its own.
class GrpcRunApprovalResolutionGateway final : public RunApprovalResolutionGateway {
public:
    // The process's agent service.
    GrpcRunApprovalResolutionGateway();
    explicit GrpcRunApprovalResolutionGateway(LLMApprovalService& approvals) : approvals_(&approvals) {}

    QCoro::Task<RunApproval> resolveRunApproval(QString approvalId, RunApprovalDecision decision, QString projectId,
        QString runId, std::vector<RunApprovalAnswerInput> answers = {}) override;

private:
    LLMApprovalService* approvals_;
};

} // namespace tolvane
