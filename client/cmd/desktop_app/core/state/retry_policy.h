#pragma once

// When a holder re-runs a failed asynchronous value. The holders' default: at most 10 retries,
// the n-th (from 0) after 200 ms × 2^n capped at 6.4 s, and none for programming errors (state,
// argument, type errors) or for the failure of another value the holder depends on, because
// running those again gives the same failure.
//
//   RetryPolicy policy = RetryPolicy::holderDefault();
//   if (policy.shouldRetry(attempt, error)) co_await delay(policy.delayMs(attempt));

#include <QtGlobal>

#include <exception>
#include <functional>
#include <stdexcept>

namespace tolvane {

// Raised by a holder whose value failed because a value it reads failed; never retried here,
// the value it depends on retries itself.
class DependencyFailure : public std::runtime_error {
public:
    DependencyFailure() : std::runtime_error("a value this one depends on failed") {}
};

struct RetryPolicy {
    int maxRetries = 10;
    qint64 baseDelayMs = 200;
    qint64 maxDelayMs = 6400;
    // Whether a failure may be retried at all; the default refuses programming errors and
    // dependency failures.
    std::function<bool(std::exception_ptr)> retryable;

    static RetryPolicy holderDefault();
    static RetryPolicy none();

    // The pause before retry number `attempt` (0 for the first retry).
    qint64 delayMs(int attempt) const;
    bool shouldRetry(int attempt, std::exception_ptr error) const;
};

// The default classification: false for StateError, ArgumentError, logic errors, bad casts and
// DependencyFailure, true otherwise.
bool isRetryableFailure(std::exception_ptr error);

} // namespace tolvane
