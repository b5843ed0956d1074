/*
 * Copies a run's cost message into plain values, line by line and then the totals, which are taken
 * from the message and not summed from the lines.
 */
#include "features/chat/operations/run_cost_summary.h"

#include "core/utils/enum_fallback.h"

namespace tolvane {

RunCostSummary RunCostSummary::from(const llm::RunCostSummary& summary)
{
    RunCostSummary mapped;
    mapped.runId = QString::fromStdString(summary.run_id());
    for (const auto& line : summary.lines()) {
        // Filled by position, so the order must follow the fields of `RunCostLine`.
        mapped.lines.push_back({QString::fromStdString(line.ability_id()), {line.labels().begin(), line.labels().end()},
            line.reserved_amount(), line.committed_amount(), line.released_amount(), line.uncollected_amount(),
            line.usage_items(), line.usage_bytes(),
            enumOrUnspecified(line.settlement_status(), RunCostSettlementState::uncollected)});
    }
    mapped.reservedAmount = summary.reserved_amount();
    mapped.committedAmount = summary.committed_amount();
    mapped.releasedAmount = summary.released_amount();
    mapped.uncollectedAmount = summary.uncollected_amount();
    // `uncollected` is the last enumerator and marks the end of the known range; a state added
    // after it must take its place here and above.
    mapped.settlementState = enumOrUnspecified(summary.settlement_status(), RunCostSettlementState::uncollected);
    return mapped;
}

} // namespace tolvane
