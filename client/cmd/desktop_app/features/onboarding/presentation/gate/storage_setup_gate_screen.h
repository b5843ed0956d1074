#pragma once

// What the storage set-up gate shows, decided from what it watches (order of precedence: the
// node-agent update, the status read, its gate phase, then the onboarding progress). A pure
// function, so the phase table is tested without views.

#include "core/state/async_value.h"
#include "features/onboarding/domain/onboarding_progress.h"
#include "features/onboarding/state/storage_recovery_controller.h"
#include "features/storage_setup/domain/models/storage_setup_status.h"

#include <optional>

namespace tolvane {

struct StorageGateScreen {
    enum class Kind {
        nodeUpdate,        // NodeUpdateRuntimePage
        loading,           // the brand panel
        runtimeRepair,     // RuntimeRepairPage
        onboarding,        // StartupOnboardingPage at `step`
        runtimeStarting,   // starting, or failed when `failed`
        recoveryRequired,  // the recovery screen for the recovery state
        content,           // the routed page
    };

    Kind kind = Kind::loading;
    // Wrapped in the runtime-repair advice (onboarding and content).
    bool advised = false;
    OnboardingStep step = OnboardingStep::welcome;
    std::optional<StartupProgress> progress;
    bool failed = false;

    bool operator==(const StorageGateScreen&) const = default;
};

struct StorageGateInputs {
    bool nodeAgentUpdating = false;
    AsyncValue<StorageSetupStatus> status;
    StorageRecoveryActionState recovery;
    AsyncValue<OnboardingProgress> onboarding;
};

StorageGateScreen decideStorageGateScreen(const StorageGateInputs& inputs);

}  // namespace tolvane
