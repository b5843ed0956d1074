/*
 * Builds the requests that create and revise a goal from a GoalDefinition. Both builders reduce
 * the criteria through criterionDefinitions, trim the objective, pass the permission profile
 * through AgentPermissionRules and ask for a new request id. An update also needs the goal it
 * revises, which supplies the id and version, and the deadline when the definition has none.
 */
#include "features/llm/data/goal_requests.h"

#include "features/llm/data/agent_permission_rules.h"
#include "features/llm/data/run_start_requests.h"

#include <QString>

namespace tolvane {

std::vector<llm::GoalCriterion> GoalRequests::criterionDefinitions(const std::vector<llm::GoalCriterion>& criteria)
{
    std::vector<llm::GoalCriterion> definitions;
    for (const auto& criterion : criteria) {
        const QString description = QString::fromStdString(criterion.description()).trimmed();
        if (description.isEmpty())
            continue;
        // Built field by field instead of copied, so a criterion field not named here, including
        // one added to the message later, is left out until it is added below.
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
    // Each build asks for a new id, so repeating a send under the same id means sending the same
    // request object again, not calling create() twice.
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_project_id(projectId);
    request.set_objective(definition.objective.trimmed().toStdString());
    for (auto& criterion : criterionDefinitions(definition.criteria))
        *request.add_completion_criteria() = std::move(criterion);
    *request.mutable_budget() = definition.budget;
    request.set_priority(definition.priority);
    for (const auto& constraint : definition.constraints)
        *request.add_constraints() = constraint;
    if (definition.deadline)
        *request.mutable_deadline_at() = *definition.deadline;
    *request.mutable_permission_profile() = AgentPermissionRules::effectiveProfile(&definition.permissionProfile);
    return request;
}

llm::UpdateGoalRequest GoalRequests::update(const llm::Goal& goal, const GoalDefinition& definition)
{
    llm::UpdateGoalRequest request;
    request.set_goal_id(goal.goal_id());
    request.set_request_id(RunStartRequests::newRequestId());
    // Should describe the goal the user was editing: pairing the definition with a goal read later
    // would send a version the user never saw.
    request.set_expected_version(goal.version());
    request.set_objective(definition.objective.trimmed().toStdString());
    for (auto& criterion : criterionDefinitions(definition.criteria))
        *request.add_completion_criteria() = std::move(criterion);
    *request.mutable_budget() = definition.budget;
    request.set_unattended_continuation_enabled(definition.unattendedContinuationEnabled);
    request.set_priority(definition.priority);
    for (const auto& constraint : definition.constraints)
        *request.add_constraints() = constraint;
    // A definition without a deadline keeps the goal's current one. If the goal has none either,
    // the field stays unset; copying the missing value would send a zero timestamp instead.
    if (definition.deadline)
        *request.mutable_deadline_at() = *definition.deadline;
    else if (goal.has_deadline_at())
        *request.mutable_deadline_at() = goal.deadline_at();
    *request.mutable_permission_profile() = AgentPermissionRules::effectiveProfile(&definition.permissionProfile);
    request.set_revision_source(llm::GOAL_REVISION_SOURCE_USER);
    request.set_revision_reason(kRevisionReason);
    return request;
}

} // namespace tolvane
