#pragma once

// One tool call of a run as the conversation shows it: its arguments and result as text, how it
// ended and, for shell tools, the terminal it ran in. Enumerations carry the protocol numbers.

#include "brivanta/client/common/common.pb.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

enum class ToolCallSource { unspecified, model, coordinator, subAgent, runtime };
enum class ToolCallOutcome { unspecified, completed, blocked, failed, aborted };

enum class TerminalProcessState { unspecified, running, exited, terminated, orphaned };
enum class TerminalIsolationMode { unspecified, dangerFullAccess, readOnly, workspaceWrite };
enum class TerminalMode { unspecified, pipe, pty };

// Its presence marks that the node agent reported progress for the call.
struct ToolProgress {
    friend bool operator==(const ToolProgress&, const ToolProgress&) = default;
};

struct TerminalToolResult {
    bool success = false;
    TerminalProcessState processState = TerminalProcessState::unspecified;
    TerminalIsolationMode isolationMode = TerminalIsolationMode::unspecified;
    TerminalMode terminalMode = TerminalMode::unspecified;
    int terminalRows = 0;
    int terminalColumns = 0;

    friend bool operator==(const TerminalToolResult&, const TerminalToolResult&) = default;
};

struct ToolCallInfo {
    QString id;
    QString name;
    QString arguments;
    QString result;
    bool resultTruncated = false;
    std::int64_t resultOriginalBytes = 0;
    bool success = false;
    std::int64_t tookMs = 0;
    std::optional<brivanta::client::common::ErrorCode> failureCode;
    ToolCallSource source = ToolCallSource::unspecified;
    ToolCallOutcome outcome = ToolCallOutcome::unspecified;
    bool handlerExecuted = false;
    bool replayed = false;
    std::optional<ToolProgress> progress;
    std::optional<TerminalToolResult> terminal;

    friend bool operator==(const ToolCallInfo&, const ToolCallInfo&) = default;
};

// A tool call the model is still streaming: `index` is its slot among the calls announced.
struct ToolCallDelta {
    int index = 0;
    QString id;
    QString name;

    friend bool operator==(const ToolCallDelta&, const ToolCallDelta&) = default;
};

} // namespace tolvane
