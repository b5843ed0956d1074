#pragma once

namespace tolvane {

// The order is part of the contract; do not reorder.
enum class RuntimeRepairPhase { idle, checking, waiting, starting, connecting, failed, recovered };

struct RuntimeRepairState {
    RuntimeRepairPhase phase = RuntimeRepairPhase::idle;
    // Start requests made by the current repair.
    int attempts = 0;
    // Set after a repair that had to start the node agent, until dismissed.
    bool backgroundAdvice = false;

    bool isBusy() const
    {
        return phase == RuntimeRepairPhase::checking || phase == RuntimeRepairPhase::waiting ||
            phase == RuntimeRepairPhase::starting || phase == RuntimeRepairPhase::connecting;
    }
    bool operator==(const RuntimeRepairState&) const = default;
};

const char* runtimeRepairPhaseName(RuntimeRepairPhase phase);

}  // namespace tolvane
