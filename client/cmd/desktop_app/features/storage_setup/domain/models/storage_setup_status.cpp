/*
 * Classifies a storage status from its three flags and the runtime phase, which must agree
 * exactly; a contradictory mix becomes invalid rather than the nearest match. The mapper relies on
 * this to reject inconsistent replies.
 */
#include "features/storage_setup/domain/models/storage_setup_status.h"

namespace tolvane {

StorageSetupGatePhase StorageSetupStatus::gatePhase() const
{
    using Phase = StorageRuntimePhase;
    if (setupRequired && !storageInitialized && !runtimeReady && runtimePhase == Phase::setupRequired) {
        return StorageSetupGatePhase::firstSetup;
    }
    // Set-up still required with any other flag or phase is a contradiction, so the tests below
    // can take setupRequired as false.
    if (setupRequired) {
        return StorageSetupGatePhase::invalid;
    }
    if (storageInitialized && !runtimeReady && runtimePhase == Phase::starting) {
        return StorageSetupGatePhase::starting;
    }
    if (storageInitialized && runtimeReady && runtimePhase == Phase::ready) {
        return StorageSetupGatePhase::ready;
    }
    if (storageInitialized && !runtimeReady && runtimePhase == Phase::error) {
        return StorageSetupGatePhase::runtimeError;
    }
    if (!storageInitialized && !runtimeReady && runtimePhase == Phase::recoveryRequired) {
        return StorageSetupGatePhase::recoveryRequired;
    }
    return StorageSetupGatePhase::invalid;
}

// An offline() status has no flag set and therefore asks for another poll, although its gate phase
// is invalid. A pending first set-up does not, since it waits for the user.
bool StorageSetupStatus::needsRepoll() const
{
    const bool ready = storageInitialized && runtimeReady && runtimePhase == StorageRuntimePhase::ready;
    return !setupRequired && !ready;
}

StartupProgress placeholderStartupProgress()
{
    return StartupProgress::placeholder();
}

}  // namespace tolvane
