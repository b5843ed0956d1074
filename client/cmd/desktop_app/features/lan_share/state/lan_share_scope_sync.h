#pragma once

// Reloads the LAN configuration when the signed-in state or the active space really changes.
// Changes within one event-loop turn (sign-in sets both) are folded into one zero-delay timer,
// whose expiry advances the scope epoch; lanShareConfigProvider watches the epoch and rebuilds.
//
//   LanShareScopeSync sync([&epoch] { epoch.advance(); });
//   sync.scheduleRefresh();   // twice in a turn: one advance

#include "core/async/timer.h"
#include "core/state/notifier.h"

#include <functional>

namespace tolvane {

class LanShareScopeEpochNotifier final : public Notifier<int> {
public:
    LanShareScopeEpochNotifier() : Notifier<int>(0) {}
    // Answers the epoch from before.
    int advance()
    {
        const int previous = state();
        setState(previous + 1);
        return previous;
    }
};

class LanShareScopeSync {
public:
    explicit LanShareScopeSync(std::function<void()> advance) : advance_(std::move(advance)) {}

    void scheduleRefresh();
    void cancel() { pending_.cancel(); }

private:
    std::function<void()> advance_;
    Timer pending_;
};

} // namespace tolvane
