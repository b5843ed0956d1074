#pragma once

// Replies of the storage set-up facade turned into the UI's records. Protocol violations throw
// FormatError with a fixed message; an inconsistent start-up progress throws the progress
// mapper's own error.

#include "features/storage_setup/domain/models/storage_root_validation.h"
#include "features/storage_setup/domain/models/storage_setup_status.h"

#include "brivanta/facade/storage/storage_setup.pb.h"

namespace tolvane {

namespace storage_pb = brivanta::facade::storage;

StorageRuntimePhase mapStorageRuntimePhase(int wireValue);
StorageRootValidationOutcome mapStorageRootValidationOutcome(int wireValue);
StorageRootInitializationOutcome mapStorageRootInitializationOutcome(int wireValue);

// "public storage status exposed private data" when a path field is set, "invalid storage setup
// state" when the flags match no gate phase.
StorageSetupStatus mapStorageSetupStatus(const storage_pb::GetStorageSetupStatusResponse& response);
StorageRootValidation mapStorageRootValidation(const storage_pb::ValidateStorageRootResponse& response);
InitializeStorageRootResult mapInitializeStorageRootResult(
    const storage_pb::InitializeStorageRootResponse& response);
// "invalid storage recovery retry state" for any pair outside the accepted table.
StorageSetupStatus mapStorageRecoveryRetry(const storage_pb::RetryStorageRecoveryResponse& response);

}  // namespace tolvane
