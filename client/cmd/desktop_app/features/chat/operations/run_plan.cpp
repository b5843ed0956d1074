/*
 * Maps the node agent's plan messages into the values of the run panel. The full plan and the
 * history entries share the reconciliation mapping, and each protocol number passes through
 * `enumOrUnspecified` with the last enumerator of its type as the bound.
 */
#include "features/chat/operations/run_plan.h"

#include "features/chat/operations/repeated_text.h"
#include "core/utils/enum_fallback.h"

#include "features/llm/data/runs/plan_graph_reading.h"

namespace tolvane {

// Filled by position; the two revisions and the two id lists have matching types, so a swap would
// compile.
RunPlanReconciliation RunPlanReconciliation::from(const llm::ReconciliationResult& result)
{
    return {enumOrUnspecified(result.status(), RunPlanReconciliationStatus::interrupted),
        static_cast<std::int64_t>(result.previous_revision()), static_cast<std::int64_t>(result.current_revision()), textsOf(result.stale_node_ids()),
        textsOf(result.interrupted_node_ids()), QString::fromStdString(result.user_visible_summary())};
}

RunPlan RunPlan::from(const llm::GetRunPlanGraphResponse& answer)
{
    RunPlan plan;
    // Without a revision the attempts are left out as well, and `hasActivity` stays false on
    // revision 0.
    if (!answer.has_revision())
        return plan;
    const auto& revision = answer.revision();
    plan.runId = QString::fromStdString(revision.run_id());
    plan.revision = static_cast<std::int64_t>(revision.revision());
    plan.rationale = QString::fromStdString(revision.rationale());
    plan.source = enumOrUnspecified(revision.source(), RunPlanRevisionSource::recovery);
    // Sorted before mapping, so readers of `nodes` need not sort by `displayOrder` again.
    for (const auto& node : planNodesInDisplayOrder(revision.graph())) {
        plan.nodes.push_back({QString::fromStdString(node.node_id()), QString::fromStdString(node.title()),
            QString::fromStdString(node.user_visible_summary()),
            enumOrUnspecified(node.status(), RunPlanNodeStatus::superseded),
            enumOrUnspecified(node.assignment().kind(), RunPlanAssigneeKind::user), node.display_order()});
    }
    for (const auto& attempt : answer.attempts()) {
        plan.attempts.push_back({QString::fromStdString(attempt.node_id()),
            enumOrUnspecified(attempt.outcome(), RunPlanAttemptOutcome::skipped),
            QString::fromStdString(attempt.result_summary())});
    }
    plan.authorKind = enumOrUnspecified(revision.author().kind(), RunPlanRevisionAuthorKind::recovery);
    // A revision without a reconciliation gives the protocol's default message: status
    // unspecified, both revisions 0, empty lists and summary.
    plan.reconciliation = RunPlanReconciliation::from(revision.reconciliation());
    return plan;
}

// Reads the same revision fields as the full plan but leaves out its graph.
RunPlanRevisionSummary RunPlanRevisionSummary::from(const llm::RunPlanRevision& revision)
{
    return {static_cast<std::int64_t>(revision.revision()),
        enumOrUnspecified(revision.source(), RunPlanRevisionSource::recovery),
        enumOrUnspecified(revision.author().kind(), RunPlanRevisionAuthorKind::recovery),
        QString::fromStdString(revision.rationale()), RunPlanReconciliation::from(revision.reconciliation())};
}

} // namespace tolvane
