/*
 * Carries out goal changes and run guidance by translating app values to requests and the replies
 * back to app values. A create or update goes from a draft through definitionOf() to GoalRequests,
 * and the goal in the reply is mapped for the caller. Changes to an existing goal depend on the id
 * and version of the GoalRuntime passed in, so callers should continue with the returned goal
 * rather than the old one.
 */
#include "features/chat/operations/llm_goal_service.h"

#include "features/chat/operations/goal_runtime_mapping.h"
#include "features/chat/operations/operation_calls.h"

#include "features/llm/data/goals/goal_requests.h"
#include "features/llm/data/runs/run_start_requests.h"


namespace tolvane {

namespace {

// createGoal() leaves the flag at its default, so a goal is created with unattended continuation
// off; only an update can pass true. Criteria with a blank description pass through here
// unfiltered.
GoalDefinition definitionOf(const GoalDraft& draft, bool unattendedContinuationEnabled = false)
{
    GoalDefinition definition;
    definition.objective = draft.objective;
    for (const auto& criterion : draft.criteria)
        definition.criteria.push_back(GoalRuntimeMapping::criterionDefinition(criterion));
    for (const auto& constraint : draft.constraints)
        definition.constraints.push_back(GoalRuntimeMapping::constraint(constraint));
    definition.budget = GoalRuntimeMapping::budget(draft.budget);
    definition.priority = GoalRuntimeMapping::priority(draft.priority);
    // An absent deadline stays absent in the definition instead of becoming a zero timestamp.
    if (draft.deadline)
        definition.deadline = GoalRuntimeMapping::timestamp(*draft.deadline);
    definition.permissionProfile = GoalRuntimeMapping::permissionProfile(draft.permissionProfile);
    definition.unattendedContinuationEnabled = unattendedContinuationEnabled;
    return definition;
}

// What an update needs of the goal as last read.
llm::Goal lastRead(const GoalRuntime& goal)
{
    // Only id, version and deadline are filled; the other fields keep their defaults and say
    // nothing about the goal. Code that needs more of the old goal must add it here.
    llm::Goal read;
    read.set_goal_id(goal.goalId.toStdString());
    read.set_version(goal.version);
    if (goal.deadlineAt)
        *read.mutable_deadline_at() = GoalRuntimeMapping::timestamp(*goal.deadlineAt);
    return read;
}

} // namespace


LlmGoalService::LlmGoalService(const ChannelProvider& channels)
    : channels_(channels), goals_(channels), runs_(channels)
{
}

QCoro::Task<std::vector<GoalRuntime>> LlmGoalService::listGoals(std::string projectId)
{
    requireChannel(channels_);
    auto listing = goals_.listAllGoals(std::move(projectId));
    const auto goals = co_await listing;
    std::vector<GoalRuntime> mapped;
    mapped.reserve(goals.size());
    for (const auto& goal : goals)
        mapped.push_back(GoalRuntimeMapping::goal(goal));
    co_return mapped;
}

QCoro::Task<GoalRuntime> LlmGoalService::createGoal(std::string projectId, GoalDraft draft)
{
    requireChannel(channels_);
    auto call = goals_.createGoal(GoalRequests::create(projectId, definitionOf(draft)), kCallTimeout);
    co_return GoalRuntimeMapping::goal((co_await call).goal());
}

QCoro::Task<GoalRuntime> LlmGoalService::updateGoal(GoalRuntime goal, GoalDraft draft,
    bool unattendedContinuationEnabled)
{
    requireChannel(channels_);
    auto request = GoalRequests::update(lastRead(goal), definitionOf(draft, unattendedContinuationEnabled));
    auto call = goals_.updateGoal(std::move(request), kCallTimeout);
    co_return GoalRuntimeMapping::goal((co_await call).goal());
}

QCoro::Task<GoalRuntime> LlmGoalService::setGoalStatus(GoalRuntime goal, GoalRuntimeStatus status,
    std::optional<GoalCompletion> completion)
{
    requireChannel(channels_);
    llm::SetGoalStatusRequest request;
    request.set_goal_id(goal.goalId.toStdString());
    // A new id is made on each call, so calling again after a failure is a separate request, not a
    // repeat of the first.
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_expected_version(goal.version);
    // A status other than the four the app may set is turned into unspecified and still sent.
    request.set_status(GoalRuntimeMapping::status(status));
    // A completion passed with another status is ignored, while `completed` without one still
    // sends a verified outcome.
    if (status == GoalRuntimeStatus::completed)
        *request.mutable_outcome() = GoalRuntimeMapping::outcome(completion);
    auto call = goals_.setGoalStatus(std::move(request), kCallTimeout);
    co_return GoalRuntimeMapping::goal((co_await call).goal());
}

QCoro::Task<RunGuidanceRuntime> LlmGoalService::guideRun(std::string runId, QString content,
    RunGuidanceRuntimeMode mode, std::vector<llm::Attachment> attachments)
{
    requireChannel(channels_);
    // The arguments are moved into the call and must not be read afterwards.
    auto guide = runs_.submitRunGuidance(std::move(runId), std::move(content), std::move(attachments),
        GoalRuntimeMapping::guidanceMode(mode));
    const auto guidance = co_await guide;
    co_return RunGuidanceRuntime{QString::fromStdString(guidance.target_sub_agent_id())};
}

QCoro::Task<std::vector<RunGuidanceRuntime>> LlmGoalService::listRunGuidance(std::string runId)
{
    requireChannel(channels_);
    auto call = runs_.runGuidance(std::move(runId));
    std::vector<RunGuidanceRuntime> mapped;
    // The task is a named local, so the list it yields stays alive for the whole loop.
    for (const auto& guidance : co_await call)
        mapped.push_back({QString::fromStdString(guidance.target_sub_agent_id())});
    co_return mapped;
}

} // namespace tolvane
