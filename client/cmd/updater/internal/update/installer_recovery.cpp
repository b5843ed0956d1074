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

Result<UpdateLock> Installer::lockAndRecover()
{
    auto lock = acquireUpdateLock(installRoot);
    if (!lock.ok())
        return lock.error();
    if (auto err = recoverInterruptedActivation())
        return wrap("恢复中断的更新事务", *err);
    return lock;
}

// A transaction that was killed between its "deactivating" step and its state write leaves the
// target half swapped, or a version folder that the state does not name. The state is the
// truth: the target is brought back to the state's active release, and an uncommitted version
// folder is removed so the release can be installed again.
Status Installer::recoverInterruptedActivation()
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
