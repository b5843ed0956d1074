#pragma once

// The signed-in profile's storage usage and data folders, and the records of its backups:
// submissions, inspections and the polled backup or restore task. All immutable.

#include <QDateTime>
#include <QString>

#include <exception>
#include <optional>

namespace tolvane {

enum class ProfileBackupOutcome {
    unspecified,
    accepted,
    valid,
    pathRequired,
    pathInvalid,
    notFound,
    incompatibleVersion,
    differentDevice,
    corrupted,
    insufficientSpace,
    runtimeBusy,
    internalError,
    restoredIndexPending,
};

// The text key of an outcome; unspecified shares the internal error's text.
QString profileBackupOutcomeI18nKey(ProfileBackupOutcome outcome);

struct ProfileStorageUsage {
    bool success = false;
    QString profileId;
    QString profileDataRoot;
    qint64 totalBytes = 0;
    qint64 sqliteBytes = 0;
    qint64 indexBytes = 0;
    qint64 certBytes = 0;
    qint64 pluginBytes = 0;
    qint64 otherBytes = 0;
    qint64 knowledgeBaseBytes = 0;
    qint64 cacheBytes = 0;
    QString message;

    // Not read: success false, nothing counted.
    static ProfileStorageUsage empty() { return {}; }
    bool operator==(const ProfileStorageUsage&) const = default;
};

struct ProfileStorageConfig {
    QString storageRoot;
    QString profileDataRoot;
    QString sharedStorageRoot;
    QString modelStorageRoot;
    bool operator==(const ProfileStorageConfig&) const = default;
};

struct ProfileBackupSubmission {
    ProfileBackupOutcome outcome = ProfileBackupOutcome::unspecified;
    QString taskId;
    bool operator==(const ProfileBackupSubmission&) const = default;
};

struct ProfileBackupManifestSummary {
    QString sourceAppVersion;
    std::optional<QDateTime> createdAt;  // local time; none when unknown
    qint64 totalBytes = 0;
    int fileCount = 0;
    bool requiresIndexRebuild = false;
    bool operator==(const ProfileBackupManifestSummary&) const = default;
};

struct ProfileBackupInspection {
    ProfileBackupOutcome outcome = ProfileBackupOutcome::unspecified;
    std::optional<ProfileBackupManifestSummary> manifest;
    bool operator==(const ProfileBackupInspection&) const = default;
};

// One poll of a backup or restore task.
struct StorageMaintenanceTask {
    bool success = false;  // the node agent reported the task
    QString status;        // "completed", "failed" and "missing" are final
    ProfileBackupOutcome outcome = ProfileBackupOutcome::unspecified;

    bool completed() const { return success && status == QStringLiteral("completed"); }
    bool isFinal() const;
    bool operator==(const StorageMaintenanceTask&) const = default;
};

// A backup call failed as a whole (transport or deadline); the caller shows its own message.
class ProfileBackupRequestException : public std::exception {
public:
    const char* what() const noexcept override { return "profile backup request failed"; }
};

}  // namespace tolvane
