#pragma once

// The wire records of profile storage and backups turned into the domain ones.

#include "features/storage_setup/domain/models/profile_storage_models.h"

#include "brivanta/facade/storage/storage_setup.pb.h"

#include <optional>

namespace tolvane {

// Wire values 0 to 12 by name; any other value (a newer node agent) reads as unspecified.
ProfileBackupOutcome mapProfileBackupOutcome(int wireValue);

// A create or restore reply: how the request was taken, and the task that carries it out.
template <class Reply>
ProfileBackupSubmission mapProfileBackupSubmission(const Reply& reply)
{
    return ProfileBackupSubmission{mapProfileBackupOutcome(reply.outcome()), QString::fromStdString(reply.task_id())};
}

ProfileStorageUsage mapProfileStorageUsage(const brivanta::facade::storage::GetProfileStorageUsageResponse& reply);
// None unless the reply says success and carries a config.
std::optional<ProfileStorageConfig> mapProfileStorageConfig(
    const brivanta::facade::storage::GetProfileStorageConfigResponse& reply);
ProfileBackupInspection mapProfileBackupInspection(
    const brivanta::facade::storage::InspectProfileBackupResponse& reply);
StorageMaintenanceTask mapStorageMaintenanceTask(
    const brivanta::facade::storage::GetStorageTaskStatusResponse& reply);

}  // namespace tolvane
