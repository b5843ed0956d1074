#pragma once

// The update state of the whole application, replaced as a whole on every change.

#include "core/client_update/client_component.h"
#include "core/client_update/component_update_check.h"
#include "core/client_update/node_update_failure.h"
#include "core/client_update/update_progress.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace tolvane {

enum class ClientUpdatePhase { idle, checking, available, applying, failed };

struct ClientUpdateState {
    bool enabled = false;
    ClientUpdatePhase phase = ClientUpdatePhase::idle;
    // Components with an available update, in component order.
    QList<ComponentUpdateCheckPtr> checks;
    // Being installed (applying) or whose installation failed.
    std::optional<ClientComponent> component;
    std::optional<UpdateProgress> progress;
    // Local time at the end of the last successful check.
    std::optional<QDateTime> lastCheckedAt;
    // Set only when a node-agent installation failed.
    std::optional<NodeUpdateFailure> failure;

    bool busy() const { return phase == ClientUpdatePhase::checking || phase == ClientUpdatePhase::applying; }
    bool operator==(const ClientUpdateState&) const = default;
};

}  // namespace tolvane
