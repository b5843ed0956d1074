#pragma once

// Approvals of the agent service client: the approvals a project waits on, and the user's
// resolution of one. A resolution sent again with the same decision and answers carries the same
// request id (LLMGrpcService::approvalResolutionRequestId).
//
//   co_await service.approvals().resolveRunApproval(approvalId, RunApprovalDecision::approve,
//       projectId, runId);

#include "features/chat/engine/run_approval_answers.h"

#include "features/chat/domain/run_approval.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <string>
#include <vector>

namespace tolvane {

class LLMGrpcService;

class LLMApprovalService {
public:
    static constexpr std::chrono::seconds kTimeout{15};

    explicit LLMApprovalService(LLMGrpcService& service) : service_(service) {}

    // In the order of the reply.
    QCoro::Task<std::vector<RunApproval>> listPendingRunApprovals(std::string projectId);
    // The approval as the node agent returns it after the resolution.
    QCoro::Task<RunApproval> resolveRunApproval(std::string approvalId, RunApprovalDecision decision,
        std::string projectId, std::string runId, std::vector<RunApprovalAnswerInput> answers = {});

    // The request that resolveRunApproval sends.
    llm::ResolveRunApprovalRequest resolutionRequest(const std::string& approvalId, RunApprovalDecision decision,
        const std::string& projectId, const std::string& runId, std::vector<RunApprovalAnswerInput> answers);

private:
    LLMGrpcService& service_;
};

} // namespace tolvane
