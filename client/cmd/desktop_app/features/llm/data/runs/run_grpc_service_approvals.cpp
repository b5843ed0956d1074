/*
 * Lists the approvals that wait in a project, sends decisions on them, and turns an artifact id
 * into a local path. The methods share no state: each builds one request, awaits one unary call
 * and throws on a reply without success. The path lookup goes further and checks the answer
 * against the local file system before returning it.
 */
#include "features/llm/data/runs/run_grpc_service.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_grpc_methods.h"

#include <QDir>
#include <QFileInfo>

// Approvals of runs and access to their artifacts.

namespace tolvane {

QCoro::Task<std::vector<llm::RunApproval>> RunGrpcService::listPendingRunApprovals(std::string projectId) const
{
    requireNotBlank(projectId, "project id is empty");
    llm::ListPendingRunApprovalsRequest request;
    request.set_project_id(std::move(projectId));
    auto callTask = callUnary<llm::ListPendingRunApprovalsRequest,
        llm::ListPendingRunApprovalsResponse>(
        runServiceMethod("ListPendingRunApprovals"), request, createCallOptions());
    auto response = co_await callTask;
    if (!response.success())
        throwReplyFailure(response);
    // An empty list is a valid result here: nothing waits in the project.
    co_return std::vector<llm::RunApproval>(response.approvals().begin(), response.approvals().end());
}

QCoro::Task<llm::RunApproval> RunGrpcService::resolveRunApproval(llm::ResolveRunApprovalRequest request) const
{
    auto callTask = callUnary<llm::ResolveRunApprovalRequest, llm::ResolveRunApprovalResponse>(
        runServiceMethod("ResolveRunApproval"), request, createCallOptions());
    auto response = co_await callTask;
    // Success without an approval also counts as failure. Without this check, mutable_approval
    // below would create an empty message and return it as the decided approval.
    if (!response.success() || !response.has_approval())
        throwReplyFailure(response);
    co_return std::move(*response.mutable_approval());
}

QCoro::Task<QString> RunGrpcService::resolveRunArtifactAccess(std::string artifactId,
    llm::RunArtifactAccessTarget target) const
{
    requireNotBlank(artifactId, "artifact id is empty");
    llm::ResolveRunArtifactAccessRequest request;
    request.set_artifact_id(std::move(artifactId));
    request.set_target(target);
    auto callTask = callUnary<llm::ResolveRunArtifactAccessRequest,
        llm::ResolveRunArtifactAccessResponse>(
        runServiceMethod("ResolveRunArtifactAccess"), request, createCallOptions());
    const auto response = co_await callTask;
    if (!response.success() || response.canonical_path().empty())
        throwReplyFailure(response);

    const QString path = QString::fromStdString(response.canonical_path());
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath resolves links and is empty for a path that does not exist, while
    // cleanPath only tidies the text. If /work/link points to /data, then /work/link/a.txt
    // resolves to /data/a.txt, differs from its cleaned text and is refused.
    if (!info.isAbsolute() || canonical.isEmpty() || canonical != QDir::cleanPath(path))
        throw LlmReplyError("artifact path is not a canonical local path");
    const bool wantsDirectory = target == llm::RUN_ARTIFACT_ACCESS_TARGET_CONTAINING_DIRECTORY;
    // Only the containing-directory target needs a directory; every other target needs a path that
    // is not one.
    if (wantsDirectory != info.isDir())
        throw LlmReplyError("artifact path is not of the kind asked for");
    co_return canonical;
}

} // namespace tolvane
