#pragma once

// A running persona watch. Destroying or cancelling it ends the call; no handler runs afterwards.

#include "core/identity/persona_snapshot.h"

#include <exception>
#include <functional>

namespace tolvane {

struct PersonaWatchHandlers {
    // Each persona as it now stands, already checked against the caller's scope.
    std::function<void(PersonaSnapshot)> onSnapshot;
    // The watch cannot go on: an IdentityFailure or the public failure of the transport.
    std::function<void(std::exception_ptr)> onFailure;
    // The server ended the stream.
    std::function<void()> onEnd;
};

class PersonaWatch {
public:
    virtual ~PersonaWatch() = default;
    virtual void cancel() = 0;
};

} // namespace tolvane
