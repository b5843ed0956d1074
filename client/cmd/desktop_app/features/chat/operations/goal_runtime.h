#pragma once

// A project's goal as the run workspace shows and edits it, and what the user confirms when
// completing one. Plain values, made by GoalRuntimeMapping from the node agent's goal.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

enum class GoalRuntimeStatus { unspecified, active, paused, waitingUser, blocked, usageLimited, budgetLimited,
    completed, cancelled };
enum class GoalRuntimePriority { unspecified, low, normal, high, critical };
enum class GoalCriterionVerification { unspecified, system, user };
enum class GoalCriterionRuntimeStatus { unspecified, pending, satisfied, failed, needsConfirmation };
enum class GoalRuntimeConstraintKind { unspecified, quality, privacy, cost, time, dataLocation, output, allowedSource,
    forbiddenAction };
enum class GoalPermissionProfileKind { configured, restricted, standard, autonomous, unspecified };
enum class RunGuidanceRuntimeMode { nextSafeBoundary, afterCurrentStep, stopAfterStep, queueNextRun };

struct GoalRuntimeBudget {
    std::int64_t maxTokens = 0;
    std::int64_t maxCredits = 0;
    std::int64_t maxDurationSeconds = 0;
    std::int32_t maxRuns = 0;
    std::int32_t maxConsecutiveNoProgressRuns = 0;
};

struct GoalSystemVerifierRuntime {
    bool requireRunCompleted = false;
    bool requireAllToolsSucceeded = false;
    std::int32_t minimumArtifactCount = 0;
    QStringList requiredSuccessfulToolNames;
};

struct GoalRuntimeCriterion {
    QString criterionId;
    QString description;
    GoalCriterionVerification verification = GoalCriterionVerification::unspecified;
    GoalCriterionRuntimeStatus status = GoalCriterionRuntimeStatus::unspecified;
    QString evidenceSummary;
    QStringList artifactIds;
    QStringList runIds;
    std::optional<GoalSystemVerifierRuntime> systemVerifier;
};

struct GoalRuntimeConstraint {
    QString constraintId;
    GoalRuntimeConstraintKind kind = GoalRuntimeConstraintKind::unspecified;
    QString description;
    bool mandatory = false;
};

struct GoalPermissionProfile {
    GoalPermissionProfileKind kind = GoalPermissionProfileKind::unspecified;
    QString profileId;   // the configured profile's id; empty for the built-in ones
};

struct GoalRuntime {
    QString goalId;
    QString projectId;
    QString objective;
    GoalRuntimeStatus status = GoalRuntimeStatus::unspecified;
    std::int64_t version = 0;   // sent back as the expected version of every change
    std::vector<GoalRuntimeCriterion> criteria;
    GoalRuntimeBudget budget;
    bool unattendedContinuationEnabled = false;
    QString activeRunId;
    QString progressSummary;
    GoalRuntimePriority priority = GoalRuntimePriority::unspecified;
    std::vector<GoalRuntimeConstraint> constraints;
    std::optional<QDateTime> deadlineAt;   // UTC, whole milliseconds
    GoalPermissionProfile permissionProfile;
};

struct GoalCriterionCompletion {
    QString criterionId;
    QString description;
    GoalCriterionVerification verification = GoalCriterionVerification::user;
    QString evidence;
    QStringList artifactIds;
    QStringList runIds;
};

struct GoalCompletion {
    QString summary;
    std::vector<GoalCriterionCompletion> criteria;
};

// One accepted guidance item; an empty target is guidance to the run itself.
struct RunGuidanceRuntime {
    QString targetSubAgentId;
};

} // namespace tolvane
