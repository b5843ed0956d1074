/*
 * Decides which screen the gate shows, as a function of its inputs with no state or side effects.
 * The checks run by priority: node-agent update, loading, failed status, then the storage phase.
 * Only a ready phase goes on to readyScreen, where the onboarding progress chooses between
 * onboarding and content. A status that can't be used ends at the runtime repair screen.
 */
#include "features/onboarding/presentation/gate/storage_setup_gate_screen.h"

namespace tolvane {

namespace {

using Kind = StorageGateScreen::Kind;

StorageGateScreen screen(Kind kind, bool advised = false, OnboardingStep step = OnboardingStep::welcome)
{
    StorageGateScreen result;
    result.kind = kind;
    result.advised = advised;
    result.step = step;
    return result;
}

StorageGateScreen readyScreen(const AsyncValue<OnboardingProgress>& onboarding)
{
    // Storage is already set up at this point, so a failed progress read opens the last step
    // instead of starting over at welcome.
    if (onboarding.hasError()) {
        return screen(Kind::onboarding, false, OnboardingStep::localIntelligence);
    }
    // A reload that still holds progress falls through and is judged by that value, so the loading
    // screen doesn't flash in between.
    if (onboarding.isLoading() && !onboarding.hasValue()) {
        return screen(Kind::loading);
    }
    if (!onboarding.value().isCompleted()) {
        return screen(Kind::onboarding, true, OnboardingStep::localIntelligence);
    }
    return screen(Kind::content, true);
}

}  // namespace

StorageGateScreen decideStorageGateScreen(const StorageGateInputs& inputs)
{
    if (inputs.nodeAgentUpdating) {
        return screen(Kind::nodeUpdate);
    }
    const AsyncValue<StorageSetupStatus>& status = inputs.status;
    // A re-read keeps the screen while the runtime starts, or while a retry's answer stands in.
    const bool keepsScreen = status.isLoading() && status.hasValue()
        && (inputs.recovery.authoritativeStatus || status.value().gatePhase() == StorageSetupGatePhase::starting);
    if (status.isLoading() && !keepsScreen) {
        return screen(Kind::loading);
    }
    if (status.hasError()) {
        return screen(Kind::runtimeRepair);
    }
    StorageSetupStatus current = status.value();
    // The retry's answer replaces only a status that asks for recovery, and then passes through
    // the same switch: an answer in the starting phase shows runtimeStarting instead of
    // recoveryRequired.
    if (current.gatePhase() == StorageSetupGatePhase::recoveryRequired && inputs.recovery.authoritativeStatus) {
        current = *inputs.recovery.authoritativeStatus;
    }
    switch (current.gatePhase()) {
    case StorageSetupGatePhase::firstSetup:
        return screen(Kind::onboarding, true, OnboardingStep::welcome);
    case StorageSetupGatePhase::starting:
    // Both phases share one kind and differ in the failed flag, so the gate can update the page it
    // shows when a start turns into an error.
    case StorageSetupGatePhase::runtimeError: {
        StorageGateScreen starting = screen(Kind::runtimeStarting);
        starting.progress = current.startupProgress;
        starting.failed = current.gatePhase() == StorageSetupGatePhase::runtimeError;
        return starting;
    }
    case StorageSetupGatePhase::ready:
        return readyScreen(inputs.onboarding);
    case StorageSetupGatePhase::recoveryRequired:
        return screen(Kind::recoveryRequired);
    // Treated like a failed status read: it leaves the switch for the repair screen below.
    case StorageSetupGatePhase::invalid:
        break;
    }
    return screen(Kind::runtimeRepair);
}

}  // namespace tolvane
