#include "core/services/error_record.h"

#include "core/services/common_public_failure.h"

namespace tolvane {

namespace bc = brivanta::client::common;

bool hasCode(const bc::Error& error)
{
    return error.has_code() && bc::ErrorCode_IsValid(static_cast<int>(error.code()));
}

bc::ErrorCode errorCode(const bc::Error& error)
{
    return hasCode(error) ? error.code() : bc::ERROR_CODE_UNSPECIFIED;
}

bool isFailure(const bc::Error& error)
{
    // The raw number decides: a code this client does not know yet is still a failure (it maps
    // to an internal error), never a silent success.
    if (!error.has_code())
        return false;
    const int code = static_cast<int>(error.code());
    return code != bc::ERROR_CODE_UNSPECIFIED && code != bc::ERROR_CODE_SUCCESS;
}

QString safePublicMessage(const bc::Error& error)
{
    return commonPublicFailureFromError(&error).safeFallbackMessage();
}

} // namespace tolvane
