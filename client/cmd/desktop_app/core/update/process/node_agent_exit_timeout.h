#pragma once

#include "core/async/timeout_error.h"

#include <QString>

#include <chrono>

namespace tolvane {

// A stopped node agent was still alive when the wait for its exit ran out.
class NodeAgentExitTimeout : public TimeoutError {
public:
    explicit NodeAgentExitTimeout(std::chrono::milliseconds timeout) : TimeoutError(timeout.count()) {}

    QString message() const { return QStringLiteral("等待 Node Agent 退出超时"); }
    const char* what() const noexcept override { return "等待 Node Agent 退出超时"; }
};

}  // namespace tolvane
