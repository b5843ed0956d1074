#pragma once

// How the plan card and the revision history name a plan's values, and what status a node
// shows: its latest attempt's outcome when that says something, else its own status.
//
//   const auto latest = latestAttempts(plan);
//   RunPlanNodeStatus shown = shownNodeStatus(node, attemptOf(latest, node.nodeId));

#include "features/chat/operations/run_plan.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <optional>

namespace tolvane {

struct ThemeData;

QString runPlanStatusLabel(RunPlanNodeStatus status);
// A Material Icons glyph name.
QString runPlanStatusIcon(RunPlanNodeStatus status);
// Empty for an unspecified assignee.
QString runPlanAssigneeLabel(RunPlanAssigneeKind kind);
QString runPlanSourceLabel(RunPlanRevisionSource source);
QString runPlanAuthorLabel(RunPlanRevisionAuthorKind kind);
QString runPlanReconciliationLabel(RunPlanReconciliationStatus status);
QColor runPlanReconciliationColor(RunPlanReconciliationStatus status, const ThemeData& theme);

// The last attempt listed for each node id.
QHash<QString, RunPlanAttempt> latestAttempts(const RunPlan& plan);
std::optional<RunPlanAttempt> attemptOf(const QHash<QString, RunPlanAttempt>& latest, const QString& nodeId);

RunPlanNodeStatus shownNodeStatus(const RunPlanNode& node, const std::optional<RunPlanAttempt>& attempt);
// The node's summary, assignee and latest result, those that are non-empty, joined by " · ".
QString runPlanNodeSubtitle(const RunPlanNode& node, const std::optional<RunPlanAttempt>& attempt);

} // namespace tolvane
