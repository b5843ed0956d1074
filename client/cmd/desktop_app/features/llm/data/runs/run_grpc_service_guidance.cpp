/*
 * Sends guidance to runs and sub-agents, interrupts sub-agents and locates artifact files. The
 * methods chain calls defined elsewhere in the class with the request builders of
 * RunGuidanceRequests. Guidance for a run takes three steps in a fixed order, because the request
 * carries values read from the run and its events.
 */
#include "features/llm/data/runs/run_grpc_service.h"

#include "features/llm/data/runs/run_guidance_requests.h"

// Guidance of runs and sub-agents, interruption of sub-agents, and the location of artifacts.

namespace tolvane {

QCoro::Task<llm::RunGuidance> RunGrpcService::submitRunGuidance(std::string runId, QString text,
    std::vector<llm::Attachment> attachments, llm::RunGuidanceMode mode) const
{
    auto read = getRun(runId);
    const llm::Run run = co_await read;
    // Paging starts at 0, so a run with many events costs several calls before the guidance goes
    // out.
    auto sequence = latestRunEventSequence(run.run_id(), 0);
    const std::int64_t expectedSequence = co_await sequence;
    // The builder checks mode and content, so unusable guidance throws here, after both reads but
    // before anything is sent.
    auto request = RunGuidanceRequests::guideRun(run, expectedSequence, text, std::move(attachments), mode);
    auto call = guideRun(std::move(request), kGuidanceTimeout);
    auto response = co_await call;
    // guideRun is declared as requiring has_guidance, so the field is set once the call has
    // returned.
    co_return std::move(*response.mutable_guidance());
}

QCoro::Task<std::vector<llm::RunGuidance>> RunGrpcService::runGuidance(std::string runId) const
{
    auto call = listRunGuidance(RunGuidanceRequests::listRunGuidance(runId), kGuidanceTimeout);
    const auto response = co_await call;
    co_return std::vector<llm::RunGuidance>(response.guidance().begin(), response.guidance().end());
}

QCoro::Task<llm::RunGuidance> RunGrpcService::guideSubAgent(llm::GuideRunSubAgentRequest request) const
{
    // The request id was fixed when the request was built. This method does not report success to
    // RunSubAgentRequestIds; that is left to the caller.
    auto call = guideRunSubAgent(std::move(request));
    auto response = co_await call;
    co_return std::move(*response.mutable_guidance());
}

QCoro::Task<llm::RunSubAgent> RunGrpcService::interruptSubAgent(llm::InterruptRunSubAgentRequest request) const
{
    auto call = interruptRunSubAgent(std::move(request));
    auto response = co_await call;
    co_return std::move(*response.mutable_sub_agent());
}

QCoro::Task<RunArtifactLocation> RunGrpcService::resolveRunArtifactLocation(std::string artifactId) const
{
    auto resolve = resolveRunArtifactAccess(std::move(artifactId), llm::RUN_ARTIFACT_ACCESS_TARGET_FILE);
    const QString canonical = co_await resolve;
    co_return RunArtifactPaths::locationOf(canonical);
}

} // namespace tolvane
