#pragma once

// What a notifier's operation hands back to the page: the value, or the failure kind it already
// logged. The page shows its own message for the kind.

#include "features/mcp/data/mcp_feature_failure.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <variant>

namespace tolvane {

template <class T>
using MCPOutcome = std::variant<T, MCPFeatureFailure>;

// Runs `task`; any failure is reported as `kind` and returned as it.
template <class T>
QCoro::Task<MCPOutcome<T>> attemptMcp(QCoro::Task<T> task, MCPFeatureFailure kind)
{
    try {
        T value = co_await std::move(task);
        co_return MCPOutcome<T>(std::move(value));
    } catch (...) {
        reportMCPFeatureFailure(kind);
        co_return MCPOutcome<T>(kind);
    }
}

inline QCoro::Task<std::optional<MCPFeatureFailure>> attemptMcp(QCoro::Task<void> task, MCPFeatureFailure kind)
{
    try {
        co_await std::move(task);
        co_return std::nullopt;
    } catch (...) {
        reportMCPFeatureFailure(kind);
        co_return kind;
    }
}

template <class T>
std::optional<MCPFeatureFailure> failureOf(const MCPOutcome<T>& outcome)
{
    if (const auto* failure = std::get_if<MCPFeatureFailure>(&outcome))
        return *failure;
    return std::nullopt;
}

} // namespace tolvane
