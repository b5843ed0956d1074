#pragma once

#include "core/process/bounded_process.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <initializer_list>
#include <optional>

namespace tolvane {

// Every node-agent management command is bounded by 10 s and runs in its executable's folder.
inline constexpr std::chrono::seconds kManagementCommandTimeout{10};

// An argument list from plain words. GCC 12 rejects a braced list inside a co_await expression
// ("array used as initializer"), so coroutines build their lists beforehand.
QStringList commandWords(std::initializer_list<const char*> words);

QCoro::Task<ProcessResult> runManagementCommand(QString executable, QStringList arguments,
                                                std::optional<QString> standardInput = std::nullopt);

}  // namespace tolvane
