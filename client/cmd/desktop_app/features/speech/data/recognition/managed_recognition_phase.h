#pragma once

namespace tolvane {

// Where one managed recognition stands. The busy phases are adopting, queued, running and
// cancelling.
enum class ManagedRecognitionPhase { idle, adopting, queued, running, cancelling, completed, failed, cancelled };

inline bool isBusy(ManagedRecognitionPhase phase)
{
    return phase == ManagedRecognitionPhase::adopting || phase == ManagedRecognitionPhase::queued
        || phase == ManagedRecognitionPhase::running || phase == ManagedRecognitionPhase::cancelling;
}

} // namespace tolvane
