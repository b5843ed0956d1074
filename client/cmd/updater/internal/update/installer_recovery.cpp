#include "internal/remove/remove.h"
#include "internal/update/crash_point.h"
#include "internal/update/file_io.h"
#include "internal/update/identifiers.h"
#include "internal/update/installer.h"
#include "internal/update/paths.h"

namespace updater {

namespace {

bool activationInterrupted(const std::optional<JournalEntry>& journal)
{
    return journal && (journal->stage == kStageDeactivating || journal->stage == kStageActivated);
}

} // namespace

Result<UpdateLock> Installer::lockAndRecover(const std::string& installedVersion)
{
    auto lock = acquireUpdateLock(installRoot);
    if (!lock.ok())
        return lock.error();
    if (auto err = recoverInterruptedActivation(installedVersion))
        return wrap("恢复中断的更新事务", *err);
    // A killed install may have left any release unpacked here, not only the next one.
    if (auto err = removeAll(Deadline::none(), underRoot("staging")))
        return wrap("清理旧 staging", *err);
    return lock;
}

// The target holds `interrupted` and its caller says so: record the swap as done. A rollback
// exchanges active and previous; an install makes the old active release the previous one, whose
// content already lies in its rollback folder.
Status Installer::commitFinishedSwap(const State& state, const std::string& interrupted,
                                     const std::string& installedVersion)
{
    State next = state;
    const bool rolledBack = interrupted == state.previousReleaseId;
    next.previousReleaseId = state.activeReleaseId;
    next.previousProductVersion = state.productVersion;
    next.previousRollbackPolicy = state.rollbackPolicy;
    next.activeReleaseId = interrupted;
    next.productVersion = installedVersion;
    if (rolledBack)
        next.rollbackPolicy = state.previousRollbackPolicy;
    next.updatedAt = Timestamp::nowLocal();
    if (auto err = writeState(installRoot, next))
        return err;
    recordJournal(interrupted, rolledBack ? kStageRolledBack : kStageCommitted);
    return {};
}

// A transaction that was killed between its "deactivating" step and its state write leaves the
// target half swapped, or a version folder that the state does not name. The state is the
// truth: the target is brought back to the state's active release, and an uncommitted version
// folder is removed so the release can be installed again. Only a reconcile that found another
// version in a fully swapped target commits the swap instead: it is about to record that version.
Status Installer::recoverInterruptedActivation(const std::string& installedVersion)
{
    const auto journal = readJournal(installRoot);
    if (!activationInterrupted(journal))
        return {};
    auto read = readState(installRoot);
    if (!read.ok())
        return {};  // reported by the transaction itself
    const State& state = read.value();
    const std::string& interrupted = journal->releaseId;
    bool recovered = false;

    const std::string versionDir = underRoot("versions", interrupted);
    if (isIdentifier(interrupted) && interrupted != state.activeReleaseId && interrupted != state.previousReleaseId
        && pathExists(versionDir)) {
        if (auto err = removeAll(Deadline::none(), versionDir))
            return err;
        recovered = true;
    }

    if (state.activationMode == kModeReplaceTarget && !targetPath.empty() && targetPath.front() == '/'
        && state.initialized()) {
        const std::string active = underRoot("rollback", state.activeReleaseId, "payload");
        if (!pathExists(targetPath) && pathExists(active)) {
            if (auto err = renamePath(active, targetPath))
                return err;
            recovered = true;
        } else if (interrupted != state.activeReleaseId && isIdentifier(interrupted) && pathExists(active)) {
            // Both renames happened: the target holds the interrupted release.
            if (!installedVersion.empty() && installedVersion != state.productVersion)
                return commitFinishedSwap(state, interrupted, installedVersion);
            const std::string asideDir = underRoot("rollback", interrupted);
            if (auto err = replaceManagedDir(Deadline::none(), asideDir, underRoot("rollback")))
                return err;
            if (auto err = renamePath(targetPath, joinPath(asideDir, "payload")))
                return err;
            crashPoint("recover:between");
            if (auto err = renamePath(active, targetPath))
                return err;
            recovered = true;
        }
    }
    if (recovered)
        recordJournal(interrupted, kStageFailed);
    return {};
}

} // namespace updater
