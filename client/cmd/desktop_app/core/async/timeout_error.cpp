/*
 * Words the time-out message with its limit: 150000 reads "操作超时（150000 毫秒）".
 */
#include "core/async/timeout_error.h"

#include <string>

namespace tolvane {

TimeoutError::TimeoutError(qint64 timeoutMs)
    : std::runtime_error("操作超时（" + std::to_string(timeoutMs) + " 毫秒）"), timeoutMs_(timeoutMs)
{
}

}  // namespace tolvane
