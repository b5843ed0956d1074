#pragma once

// The public storage status of the node agent as the UI keeps it, and the one classification the
// rest of the UI uses (gatePhase). The path fields are always empty: the public status must not
// carry them.
//
//   StorageSetupStatus status = co_await service.getStatus();
//   if (status.gatePhase() == StorageSetupGatePhase::ready) { ... }

#include "core/startup/progress/startup_progress.h"

#include <QString>

#include <optional>

namespace tolvane {

enum class StorageSetupGatePhase { firstSetup, starting, ready, runtimeError, recoveryRequired, invalid };

enum class StorageRuntimePhase { unspecified, setupRequired, starting, ready, error, recoveryRequired };

struct StorageSetupStatus {
    bool setupRequired = false;
    QString metadataRoot;
    QString storageRoot;
    QString sharedRoot;
    QString profilesRoot;
    QString activeProfileId;
    bool storageInitialized = false;
    bool runtimeReady = false;
    StorageRuntimePhase runtimePhase = StorageRuntimePhase::unspecified;
    QString runtimeError;
    std::optional<StartupProgress> startupProgress;

    StorageSetupGatePhase gatePhase() const;
    // Setup is not pending and the runtime is not (yet) ready: starting, failed or unreachable.
    bool needsRepoll() const;

    // What the UI assumes while the node agent is not connected; its gatePhase is invalid.
    static StorageSetupStatus offline() { return {}; }

    bool operator==(const StorageSetupStatus&) const = default;
};

// The progress shown while the status carries none of its own.
StartupProgress placeholderStartupProgress();

}  // namespace tolvane
