/*
 * Treats a null error record as no failure and tests the message before the code.
 */
#include "features/voice_production/data/services/voice_production_call.h"

namespace tolvane::voice_production {

bool isFailedReply(const brivanta::client::common::Error* error)
{
    return error && (!error->message().empty() || isFailure(*error));
}

} // namespace tolvane::voice_production
