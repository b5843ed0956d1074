#pragma once

#include "core/identity/scope/profile_identity_scope.h"

#include <exception>
#include <optional>

namespace tolvane {

struct SearchBehaviorDraft {
    bool collectionEnabled = false;
    bool personalizationEnabled = false;
    int retentionDays = 30;

    bool operator==(const SearchBehaviorDraft&) const = default;
};

struct SearchBehaviorSnapshot {
    ProfileIdentityScope scope;
    SearchBehaviorDraft draft;
    qint64 revision = 0;

    bool operator==(const SearchBehaviorSnapshot&) const = default;
};

enum class SearchBehaviorPhase { loading, ready, saving, clearing, conflict, failed };

struct SearchBehaviorState {
    SearchBehaviorPhase phase = SearchBehaviorPhase::loading;
    std::optional<SearchBehaviorSnapshot> snapshot;
    std::exception_ptr error;

    bool operator==(const SearchBehaviorState&) const = default;
};

} // namespace tolvane
