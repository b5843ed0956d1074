#pragma once

// The computer-use state of one scope, replaced whole on every change.
//
//   const ComputerState& state = controller.state();
//   if (state.phase == ComputerPhase::user && state.canType()) ...

#include "brivanta/facade/computer/control.pb.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tolvane {

namespace cu = brivanta::facade::computer;

// The names are part of the phase texts' keys (computerPhaseName).
enum class ComputerPhase { off, loading, ready, opening, agent, user, paused, working, stopping, uncertain };

QString computerPhaseName(ComputerPhase phase);

struct ComputerState {
    ComputerPhase phase = ComputerPhase::off;
    // The targets of the last successful load; kept through all later phases.
    std::vector<cu::Target> targets;
    // The session of the last reply that carried one.
    std::optional<cu::Session> session;
    // Dropped whenever a request on the session starts. Shared: it may hold a large screenshot.
    std::shared_ptr<const cu::Observation> observation;

    bool canNavigate() const;
    bool canType() const;

    friend bool operator==(const ComputerState& a, const ComputerState& b);
};

} // namespace tolvane
