/*
 * Passes each approval decision on to the LLMApprovalService it holds, by default the one reached
 * through the LLMGrpcService singleton, and hands the service's reply back to the awaiting caller.
 */
#include "features/run_workspace/approvals/run_approval_resolution_gateway.h"

#include "features/chat/engine/llm_approval_service.h"
#include "features/chat/engine/llm_grpc_service.h"

namespace tolvane {

GrpcRunApprovalResolutionGateway::GrpcRunApprovalResolutionGateway()
    : approvals_(&LLMGrpcService::instance().approvals())
{
}

// Parameters are taken by value so that they live in the coroutine frame until the call ends.
QCoro::Task<RunApproval> GrpcRunApprovalResolutionGateway::resolveRunApproval(QString approvalId,
    RunApprovalDecision decision, QString projectId, QString runId, std::vector<RunApprovalAnswerInput> answers)
{
    QCoro::Task<RunApproval> call = approvals_->resolveRunApproval(approvalId.toStdString(), decision,
        projectId.toStdString(), runId.toStdString(), std::move(answers));
    co_return co_await call;
}

} // namespace tolvane
