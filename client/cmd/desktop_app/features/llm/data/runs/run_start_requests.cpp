/*
 * Builds the requests that start or regenerate a run and judges the replies to them. The request
 * id links both halves: it goes out with the request, is remembered in PendingRunStart, and must
 * come back unchanged before matchesStart() or settles() accepts an answer. The functions keep no
 * state, so the caller holds the pending start.
 */
#include "features/llm/data/runs/run_start_requests.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_input_context.h"

#include <QString>
#include <QUuid>

namespace tolvane {

namespace {

// Trims a copy for the test alone; the id itself stays as given.
bool isBlank(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

} // namespace

std::string RunStartRequests::newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

llm::StartRunRequest RunStartRequests::startRun(llm::ChatRequest chatRequest, std::string requestId,
    llm::RunInputContext inputContext, const std::optional<GoalSelection>& goal)
{
    if (isBlank(requestId))
        throw LlmRequestError("start request id is empty");
    // Must run before the context is moved into the request below.
    RunInputContexts::validate(inputContext);
    llm::StartRunRequest request;
    *request.mutable_chat_request() = std::move(chatRequest);
    request.set_request_id(std::move(requestId));
    // A blank goal id counts as no goal, and the expected version is then left out too, so it is
    // not sent without its goal.
    if (goal && !isBlank(goal->goalId)) {
        request.set_goal_id(goal->goalId);
        request.set_expected_goal_version(goal->expectedVersion);
    }
    *request.mutable_input_context() = std::move(inputContext);
    return request;
}

llm::RegenerateRunRequest RunStartRequests::regenerateRun(std::string sourceRunId, std::string requestId)
{
    if (isBlank(sourceRunId))
        throw LlmRequestError("regeneration source run id is empty");
    if (isBlank(requestId))
        throw LlmRequestError("regeneration request id is empty");
    llm::RegenerateRunRequest request;
    request.set_source_run_id(std::move(sourceRunId));
    request.set_request_id(std::move(requestId));
    return request;
}

const llm::Run* RunStartRequests::acceptedRun(const llm::StartRunResponse& response)
{
    if (!response.success() || !response.has_run() || response.run().run_id().empty())
        return nullptr;
    // Points into `response`, so it is valid only as long as that message lives unchanged.
    return &response.run();
}

bool RunStartRequests::matchesStart(const llm::Run& run, const PendingRunStart& start)
{
    if (run.run_id().empty() || run.request_id() != start.requestId || run.thread_id() != start.threadId)
        return false;
    if (start.sourceRunId.empty())
        return true;
    // The request and thread ids are not enough for a regeneration: the run must also name the
    // source run as its parent and be a regeneration branch.
    return run.parent_run_id() == start.sourceRunId
        && run.branch_kind() == llm::RUN_BRANCH_KIND_REGENERATION;
}

bool RunStartRequests::settles(const llm::ResolveRunStartResponse& response, const PendingRunStart& start)
{
    // The repeated ids keep an answer about another start from settling this one.
    if (response.has_error() || response.request_id() != start.requestId
        || response.thread_id() != start.threadId)
        return false;
    // Either answer settles it: the run that was started, or the node agent's word that none was
    // (a run it names beside that word does not undo it).
    if (response.has_run() && matchesStart(response.run(), start))
        return true;
    // The field must be present and true; an explicit false leaves the start pending.
    return response.has_prevented() && response.prevented();
}

} // namespace tolvane
