/*
 * Translates goals in both directions: protobuf goal messages become plain app values, and those
 * values become the message parts that goal requests are built from. Reading starts at goal(),
 * which leaves the merging of criteria lists to criteria() and the permission reference to
 * profileOf(). Writing is a set of independent, stateless functions that the caller combines.
 * Several enum conversions are bare integer casts, so the enumerators in goal_runtime.h have to
 * keep the numbering of the wire enums.
 */
#include "features/chat/operations/goal_runtime_mapping.h"

#include "features/chat/operations/repeated_text.h"
#include "core/utils/enum_fallback.h"

#include <map>

namespace tolvane::GoalRuntimeMapping {

namespace {

// Appends to whatever the field already holds, so it is meant for a newly created message.
template <class Repeated>
void copyStrings(const QStringList& from, Repeated* to)
{
    for (const auto& value : from)
        to->Add(value.toStdString());
}

GoalSystemVerifierRuntime verifier(const llm::GoalSystemVerifier& verifier)
{
    // The initializer is positional: it must follow the member order of GoalSystemVerifierRuntime,
    // and two swapped bools would still compile.
    return {verifier.require_run_completed(), verifier.require_all_tools_succeeded(),
        verifier.minimum_artifact_count(), textsOf(verifier.required_successful_tool_names())};
}

// Merges a runtime criterion with its definition. Id, description and verification fall back to
// the definition when the runtime side leaves them empty, blank or unspecified; status and
// evidence come from the runtime side alone. `definition` may be null, `runtime` may not.
GoalRuntimeCriterion criterion(const llm::GoalCriterion* runtime, const llm::GoalCriterion* definition)
{
    GoalRuntimeCriterion mapped;
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    mapped.criterionId = text(!runtime->criterion_id().empty() || !definition ? runtime->criterion_id()
                                                                                : definition->criterion_id());
    const QString own = text(runtime->description());
    mapped.description = !own.trimmed().isEmpty() || !definition ? own : text(definition->description());
    auto verification = runtime->verification();
    if (verification == llm::GOAL_CRITERION_VERIFICATION_UNSPECIFIED && definition)
        verification = definition->verification();
    // The second argument is the last enumerator of the app enum, here and in the calls below; it
    // has to change when an enumerator is appended.
    mapped.verification = enumOrUnspecified(verification, GoalCriterionVerification::user);
    mapped.status = enumOrUnspecified(runtime->status(), GoalCriterionRuntimeStatus::needsConfirmation);
    mapped.evidenceSummary = text(runtime->evidence_summary());
    mapped.artifactIds = textsOf(runtime->artifact_ids());
    mapped.runIds = textsOf(runtime->run_ids());
    // With a definition present, only its verifier counts; one on the runtime criterion is ignored
    // even if the definition has none.
    const auto* verifierSource = definition ? definition : runtime;
    if (verifierSource->has_system_verifier())
        mapped.systemVerifier = verifier(verifierSource->system_verifier());
    return mapped;
}

// Definitions fix the order and number of the result, and a runtime criterion matching none of
// them is dropped. Definitions a and b with runtime entries b and c give a from its definition
// alone and b from its runtime entry.
std::vector<GoalRuntimeCriterion> criteria(const llm::Goal& goal)
{
    // An unset outcome reads as an empty message, so such a goal falls through to its progress.
    // Both branches are references into `goal`, which keeps the pointers stored below valid.
    const auto& runtime = goal.outcome().criteria_size() > 0 ? goal.outcome().criteria() : goal.progress().criteria();
    std::vector<GoalRuntimeCriterion> mapped;
    if (goal.completion_criteria_size() == 0) {
        for (const auto& item : runtime)
            mapped.push_back(criterion(&item, nullptr));
        return mapped;
    }
    // A later runtime criterion of one id replaces an earlier one.
    std::map<std::string, const llm::GoalCriterion*> byId;
    for (const auto& item : runtime) {
        // Skipping entries without an id also keeps a definition with an empty id from picking one
        // up.
        if (!item.criterion_id().empty())
            byId[item.criterion_id()] = &item;
    }
    for (const auto& definition : goal.completion_criteria()) {
        const auto found = byId.find(definition.criterion_id());
        // Without a match the definition doubles as its own runtime criterion, so its own status
        // and evidence fields are shown.
        mapped.push_back(criterion(found != byId.end() ? found->second : &definition, &definition));
    }
    return mapped;
}

GoalPermissionProfile profileOf(const llm::AgentPermissionProfileRef& ref)
{
    if (ref.has_configured_profile_id())
        return {GoalPermissionProfileKind::configured, QString::fromStdString(ref.configured_profile_id())};
    // The built-in profiles follow `configured` in wire order.
    const int wire = ref.built_in();
    // Wire values 1 to 3 equal restricted, standard and autonomous here. The range check matters
    // because a cast 0 would read as `configured`, with an empty profile id.
    const auto kind = wire >= 1 && wire <= 3 ? static_cast<GoalPermissionProfileKind>(wire)
                                             : GoalPermissionProfileKind::unspecified;
    return {kind, {}};
}

} // namespace

GoalRuntime goal(const llm::Goal& goal)
{
    GoalRuntime mapped;
    mapped.goalId = QString::fromStdString(goal.goal_id());
    mapped.projectId = QString::fromStdString(goal.project_id());
    mapped.objective = QString::fromStdString(goal.objective());
    mapped.status = enumOrUnspecified(goal.status(), GoalRuntimeStatus::cancelled);
    mapped.version = goal.version();
    mapped.criteria = criteria(goal);
    const auto& b = goal.budget();
    mapped.budget = {b.max_tokens(), b.max_credits(), b.max_duration_seconds(), b.max_runs(),
        b.max_consecutive_no_progress_runs()};
    mapped.unattendedContinuationEnabled = goal.unattended_continuation_enabled();
    mapped.activeRunId = QString::fromStdString(goal.active_run_id());
    mapped.progressSummary = QString::fromStdString(goal.progress().summary());
    mapped.priority = enumOrUnspecified(goal.priority(), GoalRuntimePriority::critical);
    for (const auto& c : goal.constraints())
        mapped.constraints.push_back({QString::fromStdString(c.constraint_id()),
            enumOrUnspecified(c.kind(), GoalRuntimeConstraintKind::forbiddenAction),
            QString::fromStdString(c.description()), c.mandatory()});
    // An unset timestamp would otherwise read as the start of 1970 instead of as no deadline.
    if (goal.has_deadline_at()) {
        const auto& at = goal.deadline_at();
        // Nanoseconds are cut to whole milliseconds: 10 s and 1,999,999 ns give 10,001 ms.
        mapped.deadlineAt = QDateTime::fromMSecsSinceEpoch(at.seconds() * 1000 + at.nanos() / 1'000'000, Qt::UTC);
    }
    mapped.permissionProfile = profileOf(goal.permission_profile());
    return mapped;
}

llm::GoalStatus status(GoalRuntimeStatus status)
{
    switch (status) {
    case GoalRuntimeStatus::active:
    case GoalRuntimeStatus::paused:
    case GoalRuntimeStatus::completed:
    case GoalRuntimeStatus::cancelled:
        // Relies on equal numbers in both enums; `completed`, for instance, goes out as 7.
        return static_cast<llm::GoalStatus>(status);
    default:
        // The app sets only these four; the node agent decides the others.
        return llm::GOAL_STATUS_UNSPECIFIED;
    }
}

llm::GoalPriority priority(GoalRuntimePriority priority)
{
    return static_cast<llm::GoalPriority>(priority);
}

llm::GoalCriterionVerification verification(GoalCriterionVerification verification)
{
    return static_cast<llm::GoalCriterionVerification>(verification);
}

llm::GoalConstraintKind constraintKind(GoalRuntimeConstraintKind kind)
{
    return static_cast<llm::GoalConstraintKind>(kind);
}

// The reverse of profileOf(). `unspecified` is 4 in the app enum, not 0 as on the wire, so it
// needs its own branch before the cast.
llm::AgentPermissionProfileRef permissionProfile(const GoalPermissionProfile& profile)
{
    llm::AgentPermissionProfileRef ref;
    if (profile.kind == GoalPermissionProfileKind::configured)
        ref.set_configured_profile_id(profile.profileId.toStdString());
    else
        ref.set_built_in(profile.kind == GoalPermissionProfileKind::unspecified
                ? llm::AGENT_BUILT_IN_PERMISSION_PROFILE_UNSPECIFIED
                : static_cast<llm::AgentBuiltInPermissionProfile>(profile.kind));
    return ref;
}

llm::RunGuidanceMode guidanceMode(RunGuidanceRuntimeMode mode)
{
    // The app enum has no unspecified entry and starts at 0, hence the shift: nextSafeBoundary is
    // sent as 1, queueNextRun as 4.
    return static_cast<llm::RunGuidanceMode>(static_cast<int>(mode) + 1);
}

llm::GoalCriterion criterionDefinition(const GoalRuntimeCriterion& criterion)
{
    llm::GoalCriterion definition;
    definition.set_criterion_id(criterion.criterionId.toStdString());
    definition.set_description(criterion.description.toStdString());
    definition.set_verification(verification(criterion.verification));
    // Guarded because calling mutable_system_verifier() is enough to mark the field as present.
    if (criterion.systemVerifier) {
        auto* v = definition.mutable_system_verifier();
        v->set_require_run_completed(criterion.systemVerifier->requireRunCompleted);
        v->set_require_all_tools_succeeded(criterion.systemVerifier->requireAllToolsSucceeded);
        v->set_minimum_artifact_count(criterion.systemVerifier->minimumArtifactCount);
        copyStrings(criterion.systemVerifier->requiredSuccessfulToolNames, v->mutable_required_successful_tool_names());
    }
    return definition;
}

llm::GoalConstraint constraint(const GoalRuntimeConstraint& constraint)
{
    llm::GoalConstraint mapped;
    mapped.set_constraint_id(constraint.constraintId.toStdString());
    mapped.set_kind(constraintKind(constraint.kind));
    mapped.set_description(constraint.description.toStdString());
    mapped.set_mandatory(constraint.mandatory);
    return mapped;
}

llm::GoalBudget budget(const GoalRuntimeBudget& budget)
{
    llm::GoalBudget mapped;
    mapped.set_max_tokens(budget.maxTokens);
    mapped.set_max_credits(budget.maxCredits);
    mapped.set_max_duration_seconds(budget.maxDurationSeconds);
    mapped.set_max_runs(budget.maxRuns);
    mapped.set_max_consecutive_no_progress_runs(budget.maxConsecutiveNoProgressRuns);
    return mapped;
}

google::protobuf::Timestamp timestamp(const QDateTime& instant)
{
    const std::int64_t ms = instant.toMSecsSinceEpoch();
    google::protobuf::Timestamp at;
    // Whole seconds and the remainder travel separately: 10,250 ms become 10 s and 250,000,000 ns.
    at.set_seconds(ms / 1000);
    at.set_nanos(static_cast<std::int32_t>(ms % 1000) * 1'000'000);
    return at;
}

llm::GoalOutcome outcome(const std::optional<GoalCompletion>& completion)
{
    llm::GoalOutcome outcome;
    // Set before the early return, so a completion without details still goes out as verified,
    // with no summary or criteria.
    outcome.set_verified(true);
    if (!completion)
        return outcome;
    outcome.set_summary(completion->summary.trimmed().toStdString());
    for (const auto& c : completion->criteria) {
        auto* criterion = outcome.add_criteria();
        criterion->set_criterion_id(c.criterionId.toStdString());
        criterion->set_description(c.description.trimmed().toStdString());
        criterion->set_verification(verification(c.verification));
        criterion->set_status(llm::GOAL_CRITERION_STATUS_SATISFIED);
        criterion->set_evidence_summary(c.evidence.trimmed().toStdString());
        copyStrings(c.artifactIds, criterion->mutable_artifact_ids());
        copyStrings(c.runIds, criterion->mutable_run_ids());
    }
    return outcome;
}

} // namespace tolvane::GoalRuntimeMapping
