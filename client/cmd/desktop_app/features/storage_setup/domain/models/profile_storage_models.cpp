/*
 * Gives backup outcomes their text keys and decides when a maintenance task has ended. Both work
 * on plain values and keep no state.
 */
#include "features/storage_setup/domain/models/profile_storage_models.h"

namespace tolvane {

// The switch has no default, so compilers that check enum switches can point out an enumerator
// added without a key. A number outside the enum matches no case and also ends at the internal
// error key.
QString profileBackupOutcomeI18nKey(ProfileBackupOutcome outcome)
{
    switch (outcome) {
    case ProfileBackupOutcome::accepted:
        return QStringLiteral("settings.scope.backup.outcome.accepted");
    case ProfileBackupOutcome::valid:
        return QStringLiteral("settings.scope.backup.outcome.valid");
    case ProfileBackupOutcome::restoredIndexPending:
        return QStringLiteral("settings.scope.backup.outcome.restored_index_pending");
    case ProfileBackupOutcome::pathRequired:
        return QStringLiteral("settings.scope.backup.outcome.path_required");
    case ProfileBackupOutcome::pathInvalid:
        return QStringLiteral("settings.scope.backup.outcome.path_invalid");
    case ProfileBackupOutcome::notFound:
        return QStringLiteral("settings.scope.backup.outcome.not_found");
    case ProfileBackupOutcome::incompatibleVersion:
        return QStringLiteral("settings.scope.backup.outcome.incompatible_version");
    case ProfileBackupOutcome::differentDevice:
        return QStringLiteral("settings.scope.backup.outcome.different_device");
    case ProfileBackupOutcome::corrupted:
        return QStringLiteral("settings.scope.backup.outcome.corrupted");
    case ProfileBackupOutcome::insufficientSpace:
        return QStringLiteral("settings.scope.backup.outcome.insufficient_space");
    case ProfileBackupOutcome::runtimeBusy:
        return QStringLiteral("settings.scope.backup.outcome.runtime_busy");
    case ProfileBackupOutcome::internalError:
    case ProfileBackupOutcome::unspecified:
        break;
    }
    return QStringLiteral("settings.scope.backup.outcome.internal_error");
}

// Looks at the status text alone, with an exact, case-sensitive match, and ignores `success`. A
// task with success false and status "missing" is thus final but not completed(), while an empty
// or unknown status counts as still running.
bool StorageMaintenanceTask::isFinal() const
{
    return status == QStringLiteral("completed") || status == QStringLiteral("failed")
        || status == QStringLiteral("missing");
}

}  // namespace tolvane
