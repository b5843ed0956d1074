/*
 * Stateless checks and assembly for completing a goal: inputs pair with criteria by index, and
 * text is trimmed both when judged and when sent, so blanks never count as evidence.
 */
#include "features/run_workspace/goals/goal_completion_rules.h"

namespace tolvane {

bool isSystemVerified(const GoalRuntimeCriterion& criterion)
{
    // Both conditions are needed; a system criterion not yet satisfied is treated as the user's.
    return criterion.verification == GoalCriterionVerification::system
        && criterion.status == GoalCriterionRuntimeStatus::satisfied;
}

bool goalCompletionValid(const QString& summary, const std::vector<GoalCriterionInput>& inputs)
{
    if (summary.trimmed().isEmpty())
        return false;
    // With two criteria, one confirmed with only spaces as evidence fails the whole form. With no
    // criteria the summary alone decides.
    for (const GoalCriterionInput& input : inputs) {
        if (!input.confirmed || input.evidence.trimmed().isEmpty())
            return false;
    }
    return true;
}

GoalCompletion buildGoalCompletion(const GoalRuntime& goal, const QString& summary,
    const std::vector<GoalCriterionInput>& inputs)
{
    GoalCompletion completion;
    completion.summary = summary.trimmed();
    for (std::size_t i = 0; i < goal.criteria.size(); ++i) {
        const GoalRuntimeCriterion& criterion = goal.criteria[i];
        GoalCriterionCompletion done;
        done.criterionId = criterion.criterionId;
        done.description = criterion.description;
        done.artifactIds = criterion.artifactIds;
        done.runIds = criterion.runIds;
        done.verification = isSystemVerified(criterion) ? GoalCriterionVerification::system
                                                        : GoalCriterionVerification::user;
        // A criterion without a matching input gets empty evidence instead of an out-of-range
        // read.
        done.evidence = i < inputs.size() ? inputs[i].evidence.trimmed() : QString();
        completion.criteria.push_back(std::move(done));
    }
    return completion;
}

} // namespace tolvane
