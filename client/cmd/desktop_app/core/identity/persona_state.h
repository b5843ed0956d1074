#pragma once

#include "core/identity/persona_snapshot.h"

#include <exception>
#include <optional>

namespace tolvane {

enum class PersonaPhase { loading, ready, saving, conflict, failed };

// The persona of one profile as the persona page sees it.
struct PersonaState {
    PersonaPhase phase = PersonaPhase::loading;
    std::optional<PersonaSnapshot> snapshot;
    std::exception_ptr error;

    // Errors compare by identity: the same failure stored twice is no change.
    bool operator==(const PersonaState&) const = default;
};

} // namespace tolvane
