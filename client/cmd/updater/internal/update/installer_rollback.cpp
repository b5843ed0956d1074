/*
 * Returns to the previous release by exchanging it with the active one. In replace_target mode two
 * renames swap the target with the backup before the state is written; in versioned mode only the
 * state changes. The swap is also used in reverse, to undo an exchange whose state could not be
 * saved.
 */
#include "internal/update/crash_point.h"
#include "internal/update/file_io.h"
#include "internal/update/installer.h"
#include "internal/update/paths.h"

namespace updater {

// With current B and restore A, the target moves to rollback/B/payload and rollback/A/payload
// becomes the target. The backup of A is looked up first, so nothing moves when it is absent.
Status Installer::rollbackReplacement(const std::string& currentId, const std::string& restoreId)
{
    if (trimBlanks(targetPath).empty() || targetPath.front() != '/')
        return Error("回滚需要绝对系统安装目标");
    const std::string restore = underRoot("rollback", restoreId, "payload");
    if (!pathExists(restore))
        return Error("previous 版本备份不存在");
    const std::string currentDir = underRoot("rollback", currentId);
    const std::string current = joinPath(currentDir, "payload");
    if (auto err = replaceManagedDir(Deadline::none(), currentDir, underRoot("rollback")))
        return err;
    // Recorded before the renames so that an interrupted swap is finished or undone later.
    if (auto err = recordJournal(restoreId, kStageDeactivating))
        return err;
    if (auto err = renamePath(targetPath, current))
        return wrap("保存当前版本以便恢复", *err);
    crashPoint("rename:between");
    auto rollbackErr = renamePath(restore, targetPath);
    if (!rollbackErr) {
        crashPoint("rename:done");
        return {};
    }
    // The second rename failed and the target is empty, so the current release goes back from its
    // new backup.
    if (auto restoreErr = renamePath(current, targetPath))
        return Error("回滚失败且恢复当前版本失败: rollback=" + rollbackErr->message()
                     + " restore=" + restoreErr->message());
    return wrap("回滚失败，已恢复当前版本", *rollbackErr);
}

Status Installer::rollback()
{
    auto lock = lockAndRecover();
    if (!lock.ok())
        return lock.error();
    auto read = readState(installRoot);
    if (!read.ok())
        return read.error();
    const State state = read.value();
    // The policy of the active release decides, not that of the release to be restored.
    if (state.rollbackPolicy == "forbidden")
        return Error("当前版本声明为不可回滚");
    if (state.previousReleaseId.empty())
        return Error("没有可回滚的 previous 版本");
    const bool replace = state.activationMode == kModeReplaceTarget;
    if (replace) {
        if (auto err = rollbackReplacement(state.activeReleaseId, state.previousReleaseId))
            return err;
    } else if (!pathExists(underRoot("versions", state.previousReleaseId))) {
        return Error("previous 版本目录不存在");
    }
    State next = state;
    // Active B with previous A becomes active A with previous B, so a second rollback returns to B
    // if A's policy permits it.
    std::swap(next.activeReleaseId, next.previousReleaseId);
    std::swap(next.productVersion, next.previousProductVersion);
    std::swap(next.rollbackPolicy, next.previousRollbackPolicy);
    next.updatedAt = Timestamp::nowLocal();
    if (auto stateErr = writeState(installRoot, next)) {
        if (replace)
            if (auto restoreErr = rollbackReplacement(state.previousReleaseId, state.activeReleaseId))
                return Error("提交回滚状态失败且恢复当前版本失败: state=" + stateErr->message()
                             + " restore=" + restoreErr->message());
        return stateErr;
    }
    crashPoint("state:written");
    recordJournal(next.activeReleaseId, kStageRolledBack);
    return {};
}

} // namespace updater
