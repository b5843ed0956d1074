#pragma once

// What the routing editor shows: the policy the node agent last confirmed, the user's edits of
// it (mode and targets) and the cloud catalogue of the scope.

#include "core/services/capability/routing_values.h"

#include <QList>

#include <optional>

namespace tolvane {

enum class RoutingPhase {
    unavailable,  // no capability routing scope yet
    loading,
    ready,        // editable
    saving,
    failed,       // the policy was not confirmed
    review,       // a save was not confirmed; fresh server values beside the kept edits
};

// The four modes an editor may choose, in the order it offers them.
inline constexpr std::array<RoutingMode, 4> knownRoutingModes{brivanta::facade::capability::ROUTING_MODE_LOCAL_FIRST,
    brivanta::facade::capability::ROUTING_MODE_LOCAL_ONLY, brivanta::facade::capability::ROUTING_MODE_AUTOMATIC,
    brivanta::facade::capability::ROUTING_MODE_PINNED_CLOUD};

bool isKnownRoutingMode(RoutingMode mode);

struct RoutingEditorState {
    RoutingPhase phase = RoutingPhase::unavailable;
    std::optional<RoutingConfiguration> configuration;
    std::optional<RoutingMode> mode;
    QList<RoutingTarget> targets;
    QList<RoutingCandidate> candidates;

    // The edits differ from the confirmed policy (targets compared as sets of values).
    bool dirty() const;

    bool operator==(const RoutingEditorState&) const = default;
};

} // namespace tolvane
