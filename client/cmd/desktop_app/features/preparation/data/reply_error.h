#pragma once

#include "brivanta/client/common/common.pb.h"

namespace tolvane {

// A reply's or event's error counts when it carries any code other than ERROR_CODE_UNSPECIFIED
// (a number this client does not know included).
inline bool carriesErrorCode(const brivanta::client::common::Error& error)
{
    return error.has_code() && error.code() != brivanta::client::common::ERROR_CODE_UNSPECIFIED;
}

} // namespace tolvane
