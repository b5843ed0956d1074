#pragma once

// How the app reads a run's tool call record: its result as shown, with the truncation flag and
// the size before truncation, and its structured failure as one of the app's failure kinds.

#include "features/llm/data/runs/tool_call_text.h"

#include "core/services/common_public_failure.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

struct ToolCallResultView {
    QString text;
    bool truncated = false;
    std::uint64_t originalBytes = 0;   // the whole result's size before truncation
};

namespace RunToolCallReading {

// Nothing when the call has no result yet.
std::optional<ToolCallResultView> result(const llm::RunToolCall& call);
// The public failure of the call's failure record; nothing without one.
std::optional<CommonPublicFailure> failure(const llm::RunToolCall& call);

} // namespace RunToolCallReading

} // namespace tolvane
