#pragma once

// The panel's sections that other parts of the run workspace build (approval tiles, sub-agents,
// connector actions, memory review, the execution route, the plan). Each is made once, for the
// first value the panel has for it, and set in place to each later one: what the user does in it
// (a focused button, a half-typed answer, an open fold) stays. Each gets exactly what the panel
// passes; an empty factory, or one that gives null, shows nothing. The production wiring fills
// them in.
//
//   sections.planSection = {.make = [&scope](const RunPlan& plan) { return new RunWorkspacePlanSection(scope, plan); },
//                           .set = [](QWidget* section, const RunPlan& plan) {
//                               static_cast<RunWorkspacePlanSection*>(section)->setPlan(plan); }};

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

// A section made for one value and set to the next ones where it stands.
template <typename... Values>
struct InPlaceSection {
    std::function<QWidget*(const Values&...)> make;
    // Sets a section that `make` gave to a later value.
    std::function<void(QWidget* section, const Values&...)> set;
};

struct RunWorkspaceSections {
    InPlaceSection<RunApproval> approvalTile;
    InPlaceSection<RunPlan> planSection;
    InPlaceSection<std::vector<ProjectMemory>> memoryReview;
    InPlaceSection<std::vector<brivanta::facade::llm::ConnectorActionAuditRecord>> connectorActions;
    // The run's version is the expected version of guidance (0 without a run).
    InPlaceSection<RunSubAgent, std::int64_t> subAgentTile;
    RunWorkspaceRouteSection route;
};

} // namespace tolvane
