/*
 * Reads and steers runs through one run service, mapping workspace, plan and run replies into the
 * application's own types. Failures of the workspace, run list and single-run reads are logged
 * before they pass on; the other calls go out without that wrapper. Each method asks for the
 * channel first, then makes its call or series of page calls.
 */
#include "features/chat/operations/llm_workspace_service.h"

#include "features/chat/domain/run_info_mapping.h"
#include "features/chat/operations/canonical_run_pages.h"

#include "features/chat/operations/operation_calls.h"

namespace tolvane {

namespace {

// A blank id is refused by the name of the argument.
void requireId(const std::string& value, const char* name)
{
    // Trimming serves the test alone: "  " is refused, while the caller's string itself is left
    // unchanged.
    refuseUnless(!trimmedText(value).empty(), name);
}

} // namespace


LlmWorkspaceService::LlmWorkspaceService(const ChannelProvider& channels)
    : channels_(channels), runs_(channels)
{
}

QCoro::Task<RunWorkspace> LlmWorkspaceService::getRunWorkspace(std::string runId)
{
    requireChannel(channels_);
    llm::GetRunWorkspaceRequest request;
    request.set_run_id(std::move(runId));
    auto call = loggedCall("getRunWorkspace 失败", runs_.getRunWorkspace(std::move(request), kCallTimeout));
    co_return RunWorkspace::from(co_await call);
}

QCoro::Task<RunPlan> LlmWorkspaceService::getRunPlan(std::string runId)
{
    requireChannel(channels_);
    // No time limit is passed from here, and the reply is turned into a RunPlan after the wait.
    auto call = runs_.getRunPlanGraph(std::move(runId));
    co_return RunPlan::from(co_await call);
}

QCoro::Task<std::vector<RunPlanRevisionSummary>> LlmWorkspaceService::listRunPlanRevisions(std::string runId)
{
    requireChannel(channels_);
    // Must stay ahead of the std::move below, which leaves runId with no dependable content.
    requireId(runId, "runId");
    auto listing = runs_.listRunPlanRevisions(std::move(runId));
    std::vector<RunPlanRevisionSummary> summaries;
    // The whole listing is awaited once, before the first pass of the loop; the summaries keep its
    // order.
    for (const auto& revision : co_await listing)
        summaries.push_back(RunPlanRevisionSummary::from(revision));
    co_return summaries;
}

QCoro::Task<std::vector<RunInfo>> LlmWorkspaceService::listRuns(std::string threadId, int pageSize)
{
    requireChannel(channels_);
    // The run service checks each page's reply; the collector checks the listing.
    auto fetch = [this, threadId, pageSize](const std::string& pageToken) {
        // May run once per page, so threadId is captured by copy and not moved: it must still be
        // there for the next token.
        return loggedCall("listRuns 失败", runs_.listRunsPage(threadId, pageSize, pageToken, kCallTimeout));
    };
    // Awaited here rather than returned, so fetch and what it captured stay alive until the last
    // page is in.
    co_return co_await collectCanonicalRunPages(fetch, [](const llm::ListRunsResponse&) {});
}

QCoro::Task<RunInfo> LlmWorkspaceService::getRunInfo(std::string runId)
{
    requireChannel(channels_);
    requireId(runId, "runId");
    auto call = loggedCall("getRun 失败", runs_.getRun(std::move(runId), kCallTimeout));
    co_return mapRunInfo(co_await call);
}

QCoro::Task<llm::RunSubAgent> LlmWorkspaceService::interruptRunSubAgent(std::string requestId, std::string runId,
    std::string subAgentId)
{
    requireChannel(channels_);
    llm::InterruptRunSubAgentRequest request;
    request.set_request_id(std::move(requestId));
    request.set_run_id(std::move(runId));
    request.set_sub_agent_id(std::move(subAgentId));
    auto call = runs_.interruptRunSubAgent(std::move(request), kCallTimeout);
    co_return (co_await call).sub_agent();
}

QCoro::Task<void> LlmWorkspaceService::guideRunSubAgent(QString content, std::int64_t expectedRunVersion,
    std::string requestId, std::string runId, std::string subAgentId)
{
    requireChannel(channels_);
    llm::GuideRunSubAgentRequest request;
    request.set_request_id(std::move(requestId));
    request.set_run_id(std::move(runId));
    request.set_sub_agent_id(std::move(subAgentId));
    // Guiding states the run version the caller expects; interrupting sends none.
    request.set_expected_run_version(expectedRunVersion);
    request.set_content(content.toStdString());
    // Nothing from the reply is returned; a failure still reaches whoever awaits the task.
    co_await runs_.guideRunSubAgent(std::move(request), kCallTimeout);
}

QCoro::Task<QString> LlmWorkspaceService::resolveRunArtifactAccess(std::string artifactId, bool containingDirectory)
{
    requireChannel(channels_);
    requireId(artifactId, "artifactId");
    // The flag becomes the target in the request, so the service resolves either path itself and
    // no folder is derived from a file path here.
    co_return co_await runs_.resolveRunArtifactAccess(std::move(artifactId),
        containingDirectory ? llm::RUN_ARTIFACT_ACCESS_TARGET_CONTAINING_DIRECTORY : llm::RUN_ARTIFACT_ACCESS_TARGET_FILE);
}

} // namespace tolvane
