#pragma once

// The panel's sections that other parts of the run workspace build (approval tiles, sub-agents,
// connector actions, memory review, the execution route, the plan). Each factory gets exactly
// what the panel passes; an empty factory, or one that gives null, shows nothing. The production
// wiring fills them in.

#include "features/chat/domain/run_approval.h"
#include "features/chat/domain/run_sub_agent.h"
#include "features/chat/operations/project_memory.h"
#include "features/chat/operations/run_plan.h"

#include "brivanta/facade/llm/connectors.pb.h"

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace tolvane {

class ProviderBase;
class ProviderContainer;

struct RunWorkspaceRouteSection {
    // Whether an execution route view state and its refresh callback exist.
    std::function<bool(ProviderContainer& scope)> hasState;
    // The section for that state and callback.
    std::function<QWidget*(ProviderContainer& scope)> section;
    // Gives a section built before the current state in place; false when it cannot, and the
    // panel is built again. Open receipts are re-read every 2 s, and each read passes through two
    // states: the rest of the panel stays as it is.
    std::function<bool(ProviderContainer& scope, QWidget* section)> refresh;
    // The providers whose changes the panel follows for it.
    std::vector<const ProviderBase*> watched;
};

struct RunWorkspaceSections {
    std::function<QWidget*(const RunApproval& approval)> approvalTile;
    std::function<QWidget*(const RunPlan& plan)> planSection;
    std::function<QWidget*(const std::vector<ProjectMemory>& candidates)> memoryReview;
    std::function<QWidget*(const std::vector<brivanta::facade::llm::ConnectorActionAuditRecord>& records)> connectorActions;
    // The run's version is the expected version of guidance (0 without a run).
    std::function<QWidget*(const RunSubAgent& subAgent, std::int64_t expectedRunVersion)> subAgentTile;
    RunWorkspaceRouteSection route;
};

} // namespace tolvane
