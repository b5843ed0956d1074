#pragma once

// The wait for the log's queued lines before the client exits after a hand-off: in short steps on
// the clock in force, so the UI thread keeps running, and for a bounded time, so a stuck disk
// cannot keep an updater waiting for the client to end.
//
//   auto flushing = waitForLogFlush(AppLogService::instance().output(), kExitLogFlushBound);
//   co_await std::move(flushing);
//   ::_exit(0);

#include "core/log/rotating_file_log_output.h"

#include <QCoro/QCoroTask>

#include <chrono>

namespace tolvane {

inline constexpr std::chrono::milliseconds kExitLogFlushBound{2000};

// True when the queue ran empty in time, false when the bound passed first.
QCoro::Task<bool> waitForLogFlush(const RotatingFileLogOutput& output, std::chrono::milliseconds bound);

}  // namespace tolvane
