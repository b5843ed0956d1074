#pragma once

// Thrown by withTimeout() when the time ran out before the task finished.
//
//   try { co_await withTimeout(load(), 150'000); }
//   catch (const TimeoutError& error) { ... error.timeoutMs() ... }

#include <QtGlobal>

#include <stdexcept>

namespace tolvane {

class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(qint64 timeoutMs);

    qint64 timeoutMs() const { return timeoutMs_; }

private:
    qint64 timeoutMs_;
};

}  // namespace tolvane
