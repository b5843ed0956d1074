/*
 * Decides whether a failed run is tried again and after what pause. The attempt limit is checked
 * first, then the policy's predicate, which in the default policy sorts failures by exception
 * type.
 */
#include "core/state/retry_policy.h"

#include "core/utils/app_errors.h"

#include <typeinfo>
#include <variant>

namespace tolvane {

RetryPolicy RetryPolicy::holderDefault()
{
    RetryPolicy policy;
    policy.retryable = isRetryableFailure;
    return policy;
}

RetryPolicy RetryPolicy::none()
{
    RetryPolicy policy;
    policy.maxRetries = 0;
    return policy;
}

qint64 RetryPolicy::delayMs(int attempt) const
{
    qint64 delay = baseDelayMs;
    // With the default values attempt 3 gives 200, 400, 800, 1600. From attempt 5 on the loop
    // stops at 6400, so a large attempt cannot overflow.
    for (int i = 0; i < attempt && delay < maxDelayMs; ++i)
        delay *= 2;
    return qMin(delay, maxDelayMs);
}

bool RetryPolicy::shouldRetry(int attempt, std::exception_ptr error) const
{
    if (attempt >= maxRetries)
        return false;
    return !retryable || retryable(error);
}

bool isRetryableFailure(std::exception_ptr error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const StateError&) {
        return false;
    } catch (const ArgumentError&) {
        return false;
    } catch (const DependencyFailure&) {
        // This type derives from runtime_error, so without its own handler it would reach the last
        // one and be retried.
        return false;
    } catch (const std::logic_error&) {
        return false;
    } catch (const std::bad_cast&) {
        return false;
    } catch (const std::bad_variant_access&) {
        return false;
    } catch (...) {
        return true;
    }
}

} // namespace tolvane
