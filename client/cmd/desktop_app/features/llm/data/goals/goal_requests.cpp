#include "features/llm/data/goals/goal_requests.h"

#include "features/llm/data/permissions/agent_permission_rules.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_start_requests.h"

#include <QString>

#include <cstdint>

namespace tolvane {

namespace {

constexpr std::int32_t kNanosPerMillisecond = 1'000'000;

// The node agent keeps deadlines in whole milliseconds; finer parts are dropped here.
google::protobuf::Timestamp wholeMilliseconds(google::protobuf::Timestamp deadline)
{
    deadline.set_nanos(deadline.nanos() - deadline.nanos() % kNanosPerMillisecond);
    return deadline;
}

} // namespace

std::vector<llm::GoalCriterion> GoalRequests::criterionDefinitions(const std::vector<llm::GoalCriterion>& criteria)
{
    std::vector<llm::GoalCriterion> definitions;
    for (const auto& criterion : criteria) {
        const QString description = QString::fromStdString(criterion.description()).trimmed();
        if (description.isEmpty())
            continue;
        llm::GoalCriterion definition;
        definition.set_criterion_id(criterion.criterion_id());
        definition.set_description(description.toStdString());
        definition.set_verification(criterion.verification());
        if (criterion.has_system_verifier())
            *definition.mutable_system_verifier() = criterion.system_verifier();
        definitions.push_back(std::move(definition));
    }
    return definitions;
}

llm::CreateGoalRequest GoalRequests::create(const std::string& projectId, const GoalDefinition& definition)
{
    llm::CreateGoalRequest request;
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_project_id(projectId);
    // A new goal's objective goes as the user typed it; a revision sends it trimmed.
    request.set_objective(definition.objective.toStdString());
    for (auto& criterion : criterionDefinitions(definition.criteria))
        *request.add_completion_criteria() = std::move(criterion);
    *request.mutable_budget() = definition.budget;
    request.set_priority(definition.priority);
    for (const auto& constraint : definition.constraints)
        *request.add_constraints() = constraint;
    if (definition.deadline)
        *request.mutable_deadline_at() = wholeMilliseconds(*definition.deadline);
    *request.mutable_permission_profile() = AgentPermissionRules::effectiveProfile(&definition.permissionProfile);
    return request;
}

llm::UpdateGoalRequest GoalRequests::update(const llm::Goal& goal, const GoalDefinition& definition)
{
    llm::UpdateGoalRequest request;
    request.set_goal_id(goal.goal_id());
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_expected_version(goal.version());
    request.set_objective(definition.objective.trimmed().toStdString());
    for (auto& criterion : criterionDefinitions(definition.criteria))
        *request.add_completion_criteria() = std::move(criterion);
    *request.mutable_budget() = definition.budget;
    request.set_unattended_continuation_enabled(definition.unattendedContinuationEnabled);
    request.set_priority(definition.priority);
    for (const auto& constraint : definition.constraints)
        *request.add_constraints() = constraint;
    if (definition.deadline)
        *request.mutable_deadline_at() = wholeMilliseconds(*definition.deadline);
    else if (goal.has_deadline_at())
        *request.mutable_deadline_at() = goal.deadline_at();
    *request.mutable_permission_profile() = AgentPermissionRules::effectiveProfile(&definition.permissionProfile);
    request.set_revision_source(llm::GOAL_REVISION_SOURCE_USER);
    request.set_revision_reason(kRevisionReason);
    return request;
}

namespace {

// The evaluated criteria that the goal currently reports.
const google::protobuf::RepeatedPtrField<llm::GoalCriterion>& evaluatedCriteria(const llm::Goal& goal)
{
    if (goal.outcome().criteria_size() > 0)
        return goal.outcome().criteria();
    return goal.progress().criteria();
}

const llm::GoalCriterion* evaluationOf(const llm::Goal& goal, const std::string& criterionId)
{
    if (criterionId.empty())
        return nullptr;
    for (const auto& evaluation : evaluatedCriteria(goal)) {
        if (evaluation.criterion_id() == criterionId)
            return &evaluation;
    }
    return nullptr;
}

llm::SetGoalStatusRequest statusChange(const llm::Goal& goal, llm::GoalStatus status)
{
    llm::SetGoalStatusRequest request;
    request.set_goal_id(goal.goal_id());
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_expected_version(goal.version());
    request.set_status(status);
    return request;
}

} // namespace

llm::SetGoalStatusRequest GoalRequests::setStatus(const llm::Goal& goal, llm::GoalStatus status)
{
    if (status != llm::GOAL_STATUS_PAUSED && status != llm::GOAL_STATUS_ACTIVE
        && status != llm::GOAL_STATUS_CANCELLED)
        throw LlmRequestError("goal status is not one the app sets");
    return statusChange(goal, status);
}

llm::SetGoalStatusRequest GoalRequests::complete(const llm::Goal& goal, const QString& summary,
    const std::map<std::string, QString>& evidenceByCriterion)
{
    auto request = statusChange(goal, llm::GOAL_STATUS_COMPLETED);
    auto* outcome = request.mutable_outcome();
    outcome->set_verified(true);
    outcome->set_summary(summary.trimmed().toStdString());
    for (const auto& definition : goal.completion_criteria()) {
        const auto* evaluation = evaluationOf(goal, definition.criterion_id());
        auto* criterion = outcome->add_criteria();
        criterion->set_criterion_id(definition.criterion_id());
        criterion->set_description(QString::fromStdString(definition.description()).trimmed().toStdString());
        criterion->set_status(llm::GOAL_CRITERION_STATUS_SATISFIED);
        const bool systemSatisfied = definition.verification() == llm::GOAL_CRITERION_VERIFICATION_SYSTEM
            && evaluation && evaluation->status() == llm::GOAL_CRITERION_STATUS_SATISFIED;
        criterion->set_verification(systemSatisfied ? llm::GOAL_CRITERION_VERIFICATION_SYSTEM
                                                    : llm::GOAL_CRITERION_VERIFICATION_USER);
        const auto evidence = evidenceByCriterion.find(definition.criterion_id());
        if (evidence != evidenceByCriterion.end())
            criterion->set_evidence_summary(evidence->second.trimmed().toStdString());
        if (evaluation) {
            *criterion->mutable_artifact_ids() = evaluation->artifact_ids();
            *criterion->mutable_run_ids() = evaluation->run_ids();
        }
    }
    return request;
}

std::vector<GoalRequests::CriterionLine> GoalRequests::criteriaShown(const llm::Goal& goal)
{
    std::vector<CriterionLine> lines;
    if (goal.completion_criteria_size() == 0) {
        for (const auto& evaluation : evaluatedCriteria(goal))
            lines.push_back({evaluation, evaluation});
        return lines;
    }
    for (const auto& definition : goal.completion_criteria()) {
        const auto* evaluation = evaluationOf(goal, definition.criterion_id());
        lines.push_back({definition, evaluation ? std::optional(*evaluation) : std::nullopt});
    }
    return lines;
}

} // namespace tolvane
