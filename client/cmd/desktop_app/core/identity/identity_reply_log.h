#pragma once

// Reads an identity reply and logs why it was refused before the failure goes on: a malformed or
// foreign payload at warning level, a refusal the node agent gave (a conflict, a stale
// generation) at info level, as it is an expected answer.
//
//   co_return readLogged(logger, "GetPersona", [&] { return personaFromReply(reply, scope); });

#include "core/identity/identity_failure.h"
#include "core/log/tagged_logger.h"

namespace tolvane {

void logIdentityRefusal(const TaggedLogger& logger, const char* method, const IdentityFailure& failure);

template <typename Read>
auto readLogged(const TaggedLogger& logger, const char* method, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const IdentityFailure& failure) {
        logIdentityRefusal(logger, method, failure);
        throw;
    }
}

} // namespace tolvane
