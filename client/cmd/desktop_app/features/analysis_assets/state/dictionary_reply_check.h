#pragma once

// A facade reply that carries an error record is a failure, whatever else it says.

#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"

namespace tolvane {

template <class Reply>
const Reply& checkedDictionaryReply(const Reply& reply)
{
    if (hasFailure(reply))
        throw commonPublicFailureFromError(&reply.error());
    return reply;
}

} // namespace tolvane
