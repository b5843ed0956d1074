/*
 * Lists the run approvals a project waits on and sends the user's decision on one of them. Both
 * calls first require a channel, then go through LLMGrpcService::callLogged, which logs and throws
 * transport failures, so the checks here deal with replies that did arrive. The resolution message
 * is built apart from its sending, with a request id from the service's shared memo.
 */
#include "features/chat/engine/llm_approval_service.h"

#include "features/chat/domain/run_approval_mapping.h"

#include "features/chat/engine/llm_grpc_service.h"

#include "features/llm/data/runs/run_grpc_methods.h"

namespace tolvane {

QCoro::Task<std::vector<RunApproval>> LLMApprovalService::listPendingRunApprovals(std::string projectId)
{
    service_.initialize();
    llm::ListPendingRunApprovalsRequest request;
    request.set_project_id(std::move(projectId));
    auto call = service_.callLogged<llm::ListPendingRunApprovalsRequest, llm::ListPendingRunApprovalsResponse>(
        QStringLiteral("listPendingRunApprovals"), runServiceMethod("ListPendingRunApprovals"), request, kTimeout);
    const auto reply = co_await call;
    // An empty list means that nothing is pending; a refused reply throws instead of looking the
    // same.
    if (!reply.success())
        service_.throwFailureOf(reply);
    std::vector<RunApproval> approvals;
    approvals.reserve(reply.approvals_size());
    for (const auto& approval : reply.approvals())
        approvals.push_back(mapRunApproval(approval));
    co_return approvals;
}

llm::ResolveRunApprovalRequest LLMApprovalService::resolutionRequest(const std::string& approvalId,
    RunApprovalDecision decision, const std::string& projectId, const std::string& runId,
    std::vector<RunApprovalAnswerInput> answers)
{
    // One sorted list fills both the message and the canonical text, so the request id belongs to
    // exactly the answers sent.
    const auto sorted = sortedByQuestion(std::move(answers));
    llm::ResolveRunApprovalRequest request;
    request.set_approval_id(approvalId);
    request.set_project_id(projectId);
    request.set_run_id(runId);
    request.set_decision(toWireDecision(decision));
    for (const auto& answer : sorted)
        *request.add_answers() = runApprovalAnswerToProto(answer);
    request.set_note("");
    // Project and run do not enter the text: approval, decision and answers alone choose the id.
    request.set_request_id(
        service_.approvalResolutionRequestId(runApprovalCanonicalText(approvalId, decision, sorted)));
    return request;
}

QCoro::Task<RunApproval> LLMApprovalService::resolveRunApproval(std::string approvalId,
    RunApprovalDecision decision, std::string projectId, std::string runId,
    std::vector<RunApprovalAnswerInput> answers)
{
    service_.initialize();
    auto request = resolutionRequest(approvalId, decision, projectId, runId, std::move(answers));
    auto call = service_.callLogged<llm::ResolveRunApprovalRequest, llm::ResolveRunApprovalResponse>(
        QStringLiteral("resolveRunApproval"), runServiceMethod("ResolveRunApproval"), std::move(request), kTimeout);
    auto reply = co_await call;
    // A successful reply without an approval fails too; throwFailureOf does not return, so the
    // mapping below has an approval to read.
    if (!reply.success() || !reply.has_approval())
        service_.throwFailureOf(reply);
    co_return mapRunApproval(reply.approval());
}

} // namespace tolvane
