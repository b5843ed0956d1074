#pragma once

// The node agent's verdicts on a data root: validation of a path and the result of initialising
// it. Every verdict comes from the node agent; the UI only shows it.

#include <QString>

namespace tolvane {

enum class StorageRootValidationOutcome {
    unspecified,
    valid,
    pathRequired,
    pathInvalid,
    metadataRootForbidden,
    pathNotDirectory,
    parentNotDirectory,
    parentNotFound,
    notWritable,
    filesystemError,
};

enum class StorageRootInitializationOutcome {
    unspecified,
    initialized,
    alreadyInitialized,
    pathRequired,
    pathInvalid,
    metadataRootForbidden,
    pathNotDirectory,
    parentNotDirectory,
    parentNotFound,
    notWritable,
    alreadyConfiguredDifferentRoot,
    layoutCreationFailed,
    configReadFailed,
    configWriteFailed,
    filesystemError,
};

// A call of the set-up page that failed as a whole.
enum class StorageSetupRequestFailure { validationUnavailable, initializationUnavailable };

// What a recovery retry ended with, as the recovery screen tells it.
enum class StorageRecoveryActionFailure { stillUnavailable, requestFailed };

struct StorageRootValidation {
    StorageRootValidationOutcome outcome = StorageRootValidationOutcome::unspecified;
    QString normalizedPath;
    bool exists = false;
    bool writable = false;
    qint64 availableBytes = 0;

    bool operator==(const StorageRootValidation&) const = default;
};

struct InitializeStorageRootResult {
    StorageRootInitializationOutcome outcome = StorageRootInitializationOutcome::unspecified;
    QString storageRoot;
    QString sharedRoot;
    QString profilesRoot;

    bool success() const
    {
        return outcome == StorageRootInitializationOutcome::initialized
            || outcome == StorageRootInitializationOutcome::alreadyInitialized;
    }
    bool operator==(const InitializeStorageRootResult&) const = default;
};

}  // namespace tolvane
