#pragma once

// Between the node agent's goal messages and GoalRuntime. Values the app does not know read as
// `unspecified`.

#include "features/chat/operations/goal_runtime.h"

#include "brivanta/facade/llm/goals.pb.h"
#include "brivanta/facade/llm/runs.pb.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace GoalRuntimeMapping {

// The criteria are the definitions, each shown through the runtime criterion of its id (from
// the outcome when it lists any, else from the progress); without definitions, the runtime list.
GoalRuntime goal(const llm::Goal& goal);

llm::GoalStatus status(GoalRuntimeStatus status);
llm::GoalPriority priority(GoalRuntimePriority priority);
llm::GoalCriterionVerification verification(GoalCriterionVerification verification);
llm::GoalConstraintKind constraintKind(GoalRuntimeConstraintKind kind);
llm::AgentPermissionProfileRef permissionProfile(const GoalPermissionProfile& profile);
llm::RunGuidanceMode guidanceMode(RunGuidanceRuntimeMode mode);

// Definitions for a create or update: the verifier travels, status and evidence do not.
llm::GoalCriterion criterionDefinition(const GoalRuntimeCriterion& criterion);
llm::GoalConstraint constraint(const GoalRuntimeConstraint& constraint);
llm::GoalBudget budget(const GoalRuntimeBudget& budget);
google::protobuf::Timestamp timestamp(const QDateTime& instant);
// The verified outcome of a completion: every criterion satisfied with the user's evidence.
llm::GoalOutcome outcome(const std::optional<GoalCompletion>& completion);

} // namespace GoalRuntimeMapping

} // namespace tolvane
