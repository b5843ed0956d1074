/*
 * Copies a plan's nodes and sorts the copy, leaving the graph as it was; the stable sort keeps
 * ties in order.
 */
#include "features/llm/data/runs/plan_graph_reading.h"

#include <algorithm>

namespace tolvane {

std::vector<llm::PlanNode> planNodesInDisplayOrder(const llm::PlanGraph& graph)
{
    std::vector<llm::PlanNode> nodes(graph.nodes().begin(), graph.nodes().end());
    std::stable_sort(nodes.begin(), nodes.end(),
        [](const auto& a, const auto& b) { return a.display_order() < b.display_order(); });
    return nodes;
}

} // namespace tolvane
