/*
 * Copies storage replies field by field into domain records, turning strings into QString and
 * unsigned counts into signed ones. The functions keep no state and raise no errors of their own:
 * a reply that reports failure still yields a record, except for the configuration, which becomes
 * an empty optional. Backup outcomes from inspections, submissions and task reads share one
 * translation.
 */
#include "features/storage_setup/data/services/profile_backup_mappers.h"

namespace tolvane {

namespace storage_pb = brivanta::facade::storage;

namespace {
QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// The wire's unsigned counts are kept as signed 64-bit values, as the UI has always read them.
qint64 count(quint64 value)
{
    // Values up to 9223372036854775807 come through unchanged.
    return static_cast<qint64>(value);
}
}  // namespace

// Takes a plain int so that numbers without a name in this build can still be passed in. An
// outcome added to the wire needs its own case here, or it silently reads as unspecified.
ProfileBackupOutcome mapProfileBackupOutcome(int wireValue)
{
    switch (wireValue) {
    case storage_pb::PROFILE_BACKUP_OUTCOME_ACCEPTED:
        return ProfileBackupOutcome::accepted;
    case storage_pb::PROFILE_BACKUP_OUTCOME_VALID:
        return ProfileBackupOutcome::valid;
    case storage_pb::PROFILE_BACKUP_OUTCOME_PATH_REQUIRED:
        return ProfileBackupOutcome::pathRequired;
    case storage_pb::PROFILE_BACKUP_OUTCOME_PATH_INVALID:
        return ProfileBackupOutcome::pathInvalid;
    case storage_pb::PROFILE_BACKUP_OUTCOME_NOT_FOUND:
        return ProfileBackupOutcome::notFound;
    case storage_pb::PROFILE_BACKUP_OUTCOME_INCOMPATIBLE_VERSION:
        return ProfileBackupOutcome::incompatibleVersion;
    case storage_pb::PROFILE_BACKUP_OUTCOME_DIFFERENT_DEVICE:
        return ProfileBackupOutcome::differentDevice;
    case storage_pb::PROFILE_BACKUP_OUTCOME_CORRUPTED:
        return ProfileBackupOutcome::corrupted;
    case storage_pb::PROFILE_BACKUP_OUTCOME_INSUFFICIENT_SPACE:
        return ProfileBackupOutcome::insufficientSpace;
    case storage_pb::PROFILE_BACKUP_OUTCOME_RUNTIME_BUSY:
        return ProfileBackupOutcome::runtimeBusy;
    case storage_pb::PROFILE_BACKUP_OUTCOME_INTERNAL_ERROR:
        return ProfileBackupOutcome::internalError;
    case storage_pb::PROFILE_BACKUP_OUTCOME_RESTORED_INDEX_PENDING:
        return ProfileBackupOutcome::restoredIndexPending;
    default:
        return ProfileBackupOutcome::unspecified;
    }
}

// The success flag and message travel with the numbers, and nothing is held back when success is
// false, so the reader must look at the flag before trusting the sizes.
ProfileStorageUsage mapProfileStorageUsage(const storage_pb::GetProfileStorageUsageResponse& reply)
{
    ProfileStorageUsage usage;
    usage.success = reply.success();
    usage.profileId = text(reply.profile_id());
    usage.profileDataRoot = text(reply.profile_data_root());
    usage.totalBytes = count(reply.total_bytes());
    usage.sqliteBytes = count(reply.sqlite_bytes());
    usage.indexBytes = count(reply.index_bytes());
    usage.certBytes = count(reply.cert_bytes());
    usage.pluginBytes = count(reply.plugin_bytes());
    usage.otherBytes = count(reply.other_bytes());
    usage.knowledgeBaseBytes = count(reply.knowledge_base_bytes());
    usage.cacheBytes = count(reply.cache_bytes());
    usage.message = text(reply.message());
    return usage;
}

std::optional<ProfileStorageConfig> mapProfileStorageConfig(const storage_pb::GetProfileStorageConfigResponse& reply)
{
    if (!reply.success() || !reply.has_config()) {
        return std::nullopt;
    }
    const auto& config = reply.config();
    // Filled by position: the order must follow the struct's fields, and swapping two of these
    // like-typed paths would go unnoticed by the compiler.
    return ProfileStorageConfig{text(config.storage_root()), text(config.profile_data_root()),
                                text(config.shared_storage_root()), text(config.model_storage_root())};
}

ProfileBackupInspection mapProfileBackupInspection(const storage_pb::InspectProfileBackupResponse& reply)
{
    ProfileBackupInspection inspection;
    inspection.outcome = mapProfileBackupOutcome(reply.outcome());
    // Without a manifest the outcome is all there is, and the summary stays unset, not filled with
    // zeros.
    if (!reply.has_manifest()) {
        return inspection;
    }
    const auto& manifest = reply.manifest();
    ProfileBackupManifestSummary summary;
    summary.sourceAppVersion = text(manifest.source_app_version());
    // Unix seconds. Zero or less counts as no date and leaves createdAt at its default; otherwise
    // a missing time would show up as 1 January 1970.
    if (manifest.created_at_unix() > 0) {
        summary.createdAt = QDateTime::fromSecsSinceEpoch(manifest.created_at_unix()).toLocalTime();
    }
    summary.totalBytes = count(manifest.total_bytes());
    // The number of file entries listed in the manifest, not a size in bytes.
    summary.fileCount = manifest.files_size();
    summary.requiresIndexRebuild = manifest.requires_index_rebuild();
    inspection.manifest = summary;
    return inspection;
}

StorageMaintenanceTask mapStorageMaintenanceTask(const storage_pb::GetStorageTaskStatusResponse& reply)
{
    // The status text is passed on untranslated; only the outcome is mapped.
    return {reply.success(), text(reply.status()), mapProfileBackupOutcome(reply.backup_outcome())};
}

}  // namespace tolvane
