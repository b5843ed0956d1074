#pragma once

// Reading a run's plan: the nodes of a revision in display order.

#include "brivanta/facade/llm/plan_graph.pb.h"

#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// Sorted by `displayOrder` alone; nodes of equal order keep the order they came in.
std::vector<llm::PlanNode> planNodesInDisplayOrder(const llm::PlanGraph& graph);

} // namespace tolvane
