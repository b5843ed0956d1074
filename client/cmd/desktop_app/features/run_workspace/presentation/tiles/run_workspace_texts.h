#pragma once

// The texts of the run workspace's information tiles, built from the loaded values alone.
//
//   label->setText(workspaceDurationLabel(timing.totalDurationMs));       // "1.50 s"
//   label->setText(settlementLine(summary.settlementState, amounts));      // "已结算 · 预留 3 · ..."

#include "features/chat/domain/run_context_window.h"
#include "features/chat/domain/run_info.h"
#include "features/chat/domain/run_tool_call.h"
#include "features/chat/operations/run_cost_summary.h"

#include "brivanta/client/common/common.pb.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

// 1023 B, 1.0 KiB, 1024.0 KiB, 1.0 MiB.
QString workspaceByteSize(std::int64_t bytes);
// 999 ms, 1.00 s, 10.00 s (9999 ms), 10.0 s.
QString workspaceDurationLabel(std::int64_t ms);
// Trimmed, at most its first 8 characters.
QString shortWindowId(const QString& id);

struct SettlementAmounts {
    std::int64_t reserved = 0;
    std::int64_t committed = 0;
    std::int64_t released = 0;
    std::int64_t uncollected = 0;
};

QString settlementLabel(RunCostSettlementState state);
QString settlementLine(RunCostSettlementState state, const SettlementAmounts& amounts);
bool settlementIsError(RunCostSettlementState state);

QString restartDecisionLabel(RunRestartRecoveryDecision decision);
// The parts of the context window's detail line, joined by " · ".
QString contextWindowDetail(const RunContextWindow& window);

QString toolCallOutcomeLabel(const RunToolCall& call);
QString toolCallDetail(const RunToolCall& call);
QString toolCallSubtitle(const RunToolCall& call);
// The glyph name of the icon font for the call's state.
QString toolCallGlyph(const RunToolCall& call);

QString instructionKindLabel(RunInstructionSourceKind kind);
QString instructionTrustLabel(RunInstructionTrustLevel level);

// Why the workspace's Git state could not be read, with the code's diagnostic id.
QString localizedWorkspaceFailureMessage(std::optional<brivanta::client::common::ErrorCode> code);

} // namespace tolvane
