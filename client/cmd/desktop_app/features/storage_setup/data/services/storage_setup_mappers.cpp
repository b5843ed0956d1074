/*
 * Converts the storage set-up replies into the records the UI keeps, checking them on the way.
 * Enum numbers are cast by position, with unknown ones turned into the zero enumerator. A status
 * reply must carry no paths or profile id and must fit a gate phase, and a recovery retry must be
 * one of the accepted outcome and phase pairs; otherwise FormatError is thrown. Validation and
 * initialisation replies are copied without such checks, so an unknown outcome reaches the UI as
 * unspecified.
 */
#include "features/storage_setup/data/services/storage_setup_mappers.h"

#include "core/startup/progress/map_startup_progress.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace {

// The cast relies on the UI enum listing its values in wire order from zero, and `last` must be
// the position of its final enumerator. With last = 5, wire value 5 is cast as it is, while 6 or
// -1 gives Enum{}, which is `unspecified` for the enums used here.
template <typename Enum>
Enum mapInRange(int wireValue, int last)
{
    return (wireValue >= 0 && wireValue <= last) ? static_cast<Enum>(wireValue) : Enum{};
}

// Fills just the fields gatePhase() reads; the paths, the runtime error and the start-up progress
// keep their empty defaults.
StorageSetupStatus retryStatus(bool initialized, bool ready, StorageRuntimePhase phase)
{
    StorageSetupStatus status;
    status.setupRequired = false;
    status.storageInitialized = initialized;
    status.runtimeReady = ready;
    status.runtimePhase = phase;
    return status;
}

}  // namespace

StorageRuntimePhase mapStorageRuntimePhase(int wireValue)
{
    // 5 is the position of recoveryRequired. An enumerator added at the end needs this limit
    // raised, or its value would be mapped to unspecified.
    return mapInRange<StorageRuntimePhase>(wireValue, 5);
}

StorageRootValidationOutcome mapStorageRootValidationOutcome(int wireValue)
{
    return mapInRange<StorageRootValidationOutcome>(wireValue, 9);
}

StorageRootInitializationOutcome mapStorageRootInitializationOutcome(int wireValue)
{
    return mapInRange<StorageRootInitializationOutcome>(wireValue, 14);
}

StorageSetupStatus mapStorageSetupStatus(const storage_pb::GetStorageSetupStatusResponse& response)
{
    // Checked before anything is copied, so a reply with even one of these fields set yields no
    // status at all.
    if (!response.metadata_root().empty() || !response.storage_root().empty()
        || !response.shared_root().empty() || !response.profiles_root().empty()
        || !response.active_profile_id().empty()) {
        throw FormatError(QStringLiteral("public storage status exposed private data"));
    }
    StorageSetupStatus status;
    status.setupRequired = response.setup_required();
    status.storageInitialized = response.storage_initialized();
    status.runtimeReady = response.runtime_ready();
    status.runtimePhase = mapStorageRuntimePhase(response.runtime_phase());
    // An absent progress stays nullopt, which lets the page tell it from a real one and show the
    // placeholder instead.
    if (response.has_startup_progress()) {
        status.startupProgress = mapStartupProgress(response.startup_progress());
    }
    // Also catches unknown phases: a wire phase of 6 becomes unspecified, which no gate phase
    // accepts, so the reply is rejected here.
    if (status.gatePhase() == StorageSetupGatePhase::invalid) {
        throw FormatError(QStringLiteral("invalid storage setup state"));
    }
    return status;
}

StorageRootValidation mapStorageRootValidation(const storage_pb::ValidateStorageRootResponse& response)
{
    StorageRootValidation validation;
    validation.outcome = mapStorageRootValidationOutcome(response.outcome());
    validation.normalizedPath = QString::fromStdString(response.normalized_path());
    validation.exists = response.exists();
    validation.writable = response.writable();
    // Read as a signed count, as the node agent's other byte counts are.
    validation.availableBytes = static_cast<qint64>(response.available_bytes());
    return validation;
}

InitializeStorageRootResult mapInitializeStorageRootResult(
    const storage_pb::InitializeStorageRootResponse& response)
{
    InitializeStorageRootResult result;
    result.outcome = mapStorageRootInitializationOutcome(response.outcome());
    result.storageRoot = QString::fromStdString(response.storage_root());
    result.sharedRoot = QString::fromStdString(response.shared_root());
    result.profilesRoot = QString::fromStdString(response.profiles_root());
    return result;
}

StorageSetupStatus mapStorageRecoveryRetry(const storage_pb::RetryStorageRecoveryResponse& response)
{
    using Outcome = storage_pb::StorageRecoveryRetryOutcome;
    const Outcome outcome = response.outcome();
    const storage_pb::StorageRuntimePhase phase = response.runtime_phase();
    // A retry that began now and one already under way give the same status. The phase must agree
    // too: STARTING paired with the READY phase matches no branch and ends in the throw.
    if ((outcome == storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_STARTING
         || outcome == storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_ALREADY_STARTING)
        && phase == storage_pb::STORAGE_RUNTIME_PHASE_STARTING) {
        return retryStatus(true, false, StorageRuntimePhase::starting);
    }
    if (outcome == storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_READY
        && phase == storage_pb::STORAGE_RUNTIME_PHASE_READY) {
        return retryStatus(true, true, StorageRuntimePhase::ready);
    }
    if (outcome == storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_RECOVERY_REQUIRED
        && phase == storage_pb::STORAGE_RUNTIME_PHASE_RECOVERY_REQUIRED) {
        // Initialized is false here because gatePhase() accepts recoveryRequired only with
        // storageInitialized unset; passing true would classify the status as invalid.
        return retryStatus(false, false, StorageRuntimePhase::recoveryRequired);
    }
    if (outcome == storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_RUNTIME_ERROR
        && phase == storage_pb::STORAGE_RUNTIME_PHASE_ERROR) {
        return retryStatus(true, false, StorageRuntimePhase::error);
    }
    throw FormatError(QStringLiteral("invalid storage recovery retry state"));
}

}  // namespace tolvane
