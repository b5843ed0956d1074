#pragma once

// The settled credit cost of one run, as the run workspace shows it.

#include "brivanta/common/language.pb.h"
#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

enum class RunCostSettlementState { unspecified, reserved, committed, released, partial, uncollected };

struct RunCostLine {
    QString abilityId;
    std::vector<brivanta::common::LocalizedText> labels;
    std::int64_t reservedAmount = 0;
    std::int64_t committedAmount = 0;
    std::int64_t releasedAmount = 0;
    std::int64_t uncollectedAmount = 0;
    std::int64_t usageItems = 0;
    std::int64_t usageBytes = 0;
    RunCostSettlementState settlementState = RunCostSettlementState::unspecified;
};

struct RunCostSummary {
    QString runId;
    std::vector<RunCostLine> lines;
    std::int64_t reservedAmount = 0;
    std::int64_t committedAmount = 0;
    std::int64_t releasedAmount = 0;
    std::int64_t uncollectedAmount = 0;
    RunCostSettlementState settlementState = RunCostSettlementState::unspecified;

    // Amounts alone are not activity: only charged abilities are.
    bool hasActivity() const { return !lines.empty(); }

    static RunCostSummary from(const llm::RunCostSummary& summary);
};

} // namespace tolvane
