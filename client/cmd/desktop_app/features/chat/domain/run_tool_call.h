#pragma once

// A tool call of a run as the run workspace lists it: how it stands and ended, without its
// arguments or result text.

#include "features/chat/domain/tool_call_info.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

enum class RunToolCallStatus { unspecified, pending, running, completed, failed, blocked, aborted };

struct RunToolCall {
    QString toolCallId;
    QString toolName;
    RunToolCallStatus status = RunToolCallStatus::unspecified;
    bool resultTruncated = false;
    std::int64_t resultOriginalBytes = 0;
    std::optional<TerminalToolResult> terminal;
    bool success = false;
    std::optional<brivanta::client::common::ErrorCode> failureCode;
    ToolCallSource source = ToolCallSource::unspecified;
    ToolCallOutcome outcome = ToolCallOutcome::unspecified;
    bool replayed = false;

    friend bool operator==(const RunToolCall&, const RunToolCall&) = default;
};

} // namespace tolvane
