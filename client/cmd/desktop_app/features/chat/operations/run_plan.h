/*
 * Plain values for a run's plan, filled by the static `from` functions and free of protocol types
 * in their fields. `RunPlan` holds the current revision with its nodes and attempts,
 * `RunPlanRevisionSummary` one history entry, and both embed a `RunPlanReconciliation`.
 */
#pragma once

// A run's current plan revision and its revision history, as the run workspace panel shows them.
// The enumerations carry the protocol numbers; numbers the app does not know read as `unspecified`.

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The position is the protocol number, so `succeeded` is 7 and `superseded` 15. New values go at
// the end, and the bound given to `enumOrUnspecified` in the mapping has to move with them.
enum class RunPlanNodeStatus { unspecified, pending, ready, running, waitingApproval, waitingUser, blocked, succeeded,
    failed, cancelRequested, cancelled, skipped, notApplicable, resultStale, compensationRequired, superseded };
enum class RunPlanAssigneeKind { unspecified, currentAgent, childAgent, collaborator, plugin, lanProvider,
    cloudProvider, user };
enum class RunPlanRevisionSource { unspecified, initialPlanning, userGuidance, goalUpdate, parentGuidance,
    childReport, collaboratorReport, permissionChange, approvalDecision, providerChange, checkpoint, toolResult,
    recovery };
enum class RunPlanRevisionAuthorKind { unspecified, user, currentAgent, parentAgent, childAgent, collaborator,
    hostPolicy, recovery };
enum class RunPlanReconciliationStatus { unspecified, current, stale, revising, recovered, interrupted };
enum class RunPlanAttemptOutcome { unspecified, running, succeeded, failed, cancelled, skipped };

// `RunPlan::from` fills this by position, so a new field belongs at the end or needs the mapping
// changed too.
struct RunPlanNode {
    QString nodeId;
    QString title;
    QString userVisibleSummary;
    RunPlanNodeStatus status = RunPlanNodeStatus::unspecified;
    RunPlanAssigneeKind assigneeKind = RunPlanAssigneeKind::unspecified;
    std::int64_t displayOrder = 0;
};

// Refers to its node by id alone; nothing here ensures that the node is among the plan's nodes.
struct RunPlanAttempt {
    QString nodeId;
    RunPlanAttemptOutcome outcome = RunPlanAttemptOutcome::unspecified;
    QString resultSummary;
};

// The id lists stay apart from the nodes: a node named here keeps the status it was sent with.
struct RunPlanReconciliation {
    RunPlanReconciliationStatus status = RunPlanReconciliationStatus::unspecified;
    std::int64_t previousRevision = 0;
    std::int64_t currentRevision = 0;
    QStringList staleNodeIds;
    QStringList interruptedNodeIds;
    QString userVisibleSummary;

    static RunPlanReconciliation from(const llm::ReconciliationResult& result);
};

struct RunPlan {
    QString runId;
    std::int64_t revision = 0;
    QString rationale;
    RunPlanRevisionSource source = RunPlanRevisionSource::unspecified;
    std::vector<RunPlanNode> nodes;   // by display order; equal orders keep the node agent's order
    std::vector<RunPlanAttempt> attempts;
    RunPlanRevisionAuthorKind authorKind = RunPlanRevisionAuthorKind::unspecified;
    RunPlanReconciliation reconciliation;

    // Both parts are needed: revision 3 with no nodes is not activity, nor is a plan still at
    // revision 0.
    bool hasActivity() const { return revision >= 1 && !nodes.empty(); }

    // The empty plan when the answer carries no revision yet.
    static RunPlan from(const llm::GetRunPlanGraphResponse& answer);
};

// One history entry, without run id, nodes or attempts; those come with `RunPlan`.
struct RunPlanRevisionSummary {
    std::int64_t revision = 0;
    RunPlanRevisionSource source = RunPlanRevisionSource::unspecified;
    RunPlanRevisionAuthorKind authorKind = RunPlanRevisionAuthorKind::unspecified;
    QString rationale;
    RunPlanReconciliation reconciliation;

    static RunPlanRevisionSummary from(const llm::RunPlanRevision& revision);
};

} // namespace tolvane
