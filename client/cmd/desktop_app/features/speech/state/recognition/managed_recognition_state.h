#pragma once

// What a managed recognition screen shows: the phase, the last accepted operation record, the
// progress, every finished item's result and the failure that ended it. Replaced whole.

#include "features/speech/data/recognition/managed_recognition_phase.h"
#include "features/speech/data/recognition/managed_recognition_rules.h"

#include <cstdint>
#include <exception>
#include <optional>

namespace tolvane {

struct ManagedRecognitionState {
    ManagedRecognitionPhase phase = ManagedRecognitionPhase::idle;
    std::optional<brivanta::facade::speech::ManagedMediaRecognitionOperation> operation;
    std::uint64_t lastSequence = 0;
    std::uint64_t processedMilliseconds = 0;
    std::uint64_t totalMilliseconds = 0;
    RecognitionResults terminalResults;
    std::exception_ptr error;
    // Failed while the node's operation was not terminal: it must still be cancelled.
    bool failureCleanupPending = false;

    bool operator==(const ManagedRecognitionState& other) const;
};

} // namespace tolvane
