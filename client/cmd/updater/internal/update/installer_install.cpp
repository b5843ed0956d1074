/*
 * Installs a package by unpacking it into staging, running its health check there, and only then
 * moving it into place with renames. Depending on the manifest, the staging folder becomes a
 * version folder, or its payload replaces the target while the old target moves to a rollback
 * folder. The state file is written after the renames and is the commit point. Journal entries
 * around these steps let the next lockAndRecover() tell how far a killed install came.
 */
#include "internal/health/health.h"
#include "internal/remove/remove.h"
#include "internal/update/archive_guards.h"
#include "internal/update/crash_point.h"
#include "internal/update/file_io.h"
#include "internal/update/installer.h"
#include "internal/update/package_extraction.h"
#include "internal/update/paths.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace updater {

namespace {

// Removes the staging folder on every way out of an install, whatever the deadline.
struct StagingCleanup {
    std::string path;
    // The result is dropped, as a destructor has nobody to report it to. After a versioned install
    // the folder has already been renamed away; after a replacement only the payload has left it.
    ~StagingCleanup() { removeAll(Deadline::none(), path); }
};

} // namespace

// rename() works only within one filesystem, so in replace_target mode the target and the install
// root must share one; otherwise the call fails with EXDEV.
Status renamePath(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return systemError("rename", from + " " + to, errno);
    return {};
}

Status runHealthCheck(const Deadline& deadline, const std::string& folder, const std::optional<HealthCheck>& check)
{
    // A missing check is a failure, not a pass, so a package without one never reaches activation.
    if (!check)
        return Error("自动更新清单缺少健康检查");
    return runHealthProgram(deadline, folder, check->executable, check->args,
                            std::chrono::seconds(check->timeoutSeconds));
}

std::string Installer::underRoot(const std::string& a, const std::string& b, const std::string& c) const
{
    return joinPath(joinPath(joinPath(installRoot, a), b), c);
}

// Callers check the result before a step that moves something, and ignore it once the step is
// done. The crash point is reached even when the write failed, under a name such as
// "journal:extracting".
Status Installer::recordJournal(const std::string& releaseId, const char* stage, const std::string& errorCode)
{
    const Timestamp now = Timestamp::nowLocal();
    Status result = journalWriter ? journalWriter(installRoot, releaseId, stage, errorCode, now)
                                  : writeJournal(installRoot, releaseId, stage, errorCode, now);
    crashPoint((std::string("journal:") + stage).c_str());
    return result;
}

Status Installer::checkInstallable(const Manifest& manifest, const Artifact& artifact) const
{
    if (auto err = manifest.validate())
        return err;
    if (artifact.purpose != kPurposeUpdate)
        return Error("只允许安装自动更新制品");
    // The version is looked up here only to see that it exists; install() relies on this when it
    // later takes the value without checking.
    if (auto version = manifest.componentVersion(artifact.component); !version.ok())
        return version.error();
    if (trimBlanks(installRoot).empty() || installRoot.front() != '/')
        return Error("安装根目录必须是绝对路径");
    return {};
}

Status Installer::install(const Deadline& deadline, const Manifest& manifest, const std::string& archivePath,
                          const Artifact& artifact)
{
    if (auto err = checkInstallable(manifest, artifact))
        return err;
    // The lock object lives until this function returns, so it covers the whole install below.
    auto lock = lockAndRecover();
    if (!lock.ok())
        return lock.error();
    return install(deadline, manifest, archivePath, artifact, lock.value());
}

// The lock parameter is unnamed because it only shows that the caller holds the lock. The checks
// run again since a caller may enter here directly.
Status Installer::install(const Deadline& deadline, const Manifest& manifest, const std::string& archivePath,
                          const Artifact& artifact, const UpdateLock&)
{
    if (auto err = checkInstallable(manifest, artifact))
        return err;
    const std::string version = manifest.componentVersion(artifact.component).value();
    if (auto err = makeDirs(underRoot("versions"), 0700))
        return wrap("创建版本目录", *err);
    const std::string staging = underRoot("staging", manifest.releaseId);
    if (auto err = replaceManagedDir(deadline, staging, underRoot("staging")))
        return err;
    StagingCleanup cleanup{staging};
    if (auto err = recordJournal(manifest.releaseId, kStageExtracting))
        return err;
    emitStage(progress, "preparing");
    if (auto err = extractPackage(archivePath, staging, artifact)) {
        recordJournal(manifest.releaseId, kStageFailed, "extract_failed");
        return err;
    }
    emitStage(progress, "validating");
    // Runs on the unpacked files in staging, so a failing release is dropped while the installed
    // one is still untouched.
    if (auto err = runHealthCheck(deadline, staging, artifact.healthCheck)) {
        recordJournal(manifest.releaseId, kStageFailed, "health_check_failed");
        return err;
    }
    emitStage(progress, "installing");
    auto oldState = readState(installRoot);
    if (!oldState.ok())
        return oldState.error();
    Status activated = manifest.activationMode == kModeReplaceTarget
                           ? activateReplacement(deadline, manifest, staging, oldState.value(), artifact)
                           : activateVersioned(manifest, staging, oldState.value());
    // A Status is true when it holds an error, so this returns on failure and falls through on
    // success.
    if (activated)
        return activated;
    return commitInstall(manifest, version, oldState.value());
}

Status Installer::activateVersioned(const Manifest& manifest, const std::string& staging, const State& oldState)
{
    const std::string versionDir = underRoot("versions", manifest.releaseId);
    struct stat st {};
    // lstat also sees a dangling link, so anything under that name counts as installed. Only
    // ENOENT lets the install go on.
    if (::lstat(versionDir.c_str(), &st) == 0)
        return Error("目标 release 已经安装");
    if (errno != ENOENT)
        return wrap("检查目标 release", systemError("lstat", versionDir, errno));
    if (beforeActivate)
        if (auto err = beforeActivate(oldState))
            return err;
    // Recorded before the rename so that an interrupted commit can be told from an installed one.
    if (auto err = recordJournal(manifest.releaseId, kStageDeactivating))
        return err;
    if (auto err = renamePath(staging, versionDir))
        return wrap("提交候选版本目录", *err);
    crashPoint("rename:done");
    return {};
}

Status Installer::activateReplacement(const Deadline& deadline, const Manifest& manifest, const std::string& staging,
                                      const State& oldState, const Artifact& artifact)
{
    if (trimBlanks(targetPath).empty() || targetPath.front() != '/')
        return Error("replace_target 模式需要绝对系统安装目标");
    // The active release id names the backup folder below, so without one the old target would
    // have no place to go.
    if (!oldState.initialized())
        return Error("系统安装目标尚未初始化，拒绝覆盖");
    if (oldState.activationMode != kModeReplaceTarget)
        return Error("现有安装不是 replace_target 模式");
    // Installing the active release over itself would make it its own previous release and
    // discard the backup that a rollback needs.
    if (manifest.releaseId == oldState.activeReleaseId)
        return Error("目标 release 已经安装");
    const std::string payload = joinPath(staging, artifact.payloadPath);
    struct stat st {};
    if (::lstat(payload.c_str(), &st) != 0)
        return wrap("更新制品缺少 payload", systemError("lstat", payload, errno));
    // A link would become the target and point wherever it likes, or nowhere.
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
        return Error("更新制品 payload 必须是真实目录或文件");
    if (auto err = ensureNoSymlinkParents(staging, payload))
        return err;
    if (::lstat(targetPath.c_str(), &st) != 0)
        return wrap("系统安装目标不存在", systemError("lstat", targetPath, errno));
    // The backup is filed under the release it contains: going from A to B moves the target to
    // rollback/A/payload, which is where a rollback to A looks for it.
    const std::string backupDir = underRoot("rollback", oldState.activeReleaseId);
    const std::string backup = joinPath(backupDir, "payload");
    if (auto err = replaceManagedDir(deadline, backupDir, underRoot("rollback")))
        return err;
    // Asked as late as possible, but before the journal entry and the renames, so a veto leaves
    // the installed target in place.
    if (beforeActivate)
        if (auto err = beforeActivate(oldState))
            return err;
    if (auto err = recordJournal(manifest.releaseId, kStageDeactivating))
        return err;
    // From here until the next rename there is no target at all. If the process dies in between,
    // recovery finds the target missing and the backup present, and renames it back.
    if (auto err = renamePath(targetPath, backup))
        return wrap("备份当前安装目标", *err);
    crashPoint("rename:between");
    if (auto activateErr = renamePath(payload, targetPath)) {
        if (auto restoreErr = renamePath(backup, targetPath))
            return Error("激活新版本失败且恢复旧版本失败: activate=" + activateErr->message()
                         + " restore=" + restoreErr->message());
        return wrap("激活新版本失败，已恢复旧版本", *activateErr);
    }
    crashPoint("rename:done");
    // The result is ignored because the swap is already done, and recovery treats this stage just
    // like "deactivating".
    recordJournal(manifest.releaseId, kStageActivated);
    return {};
}

Status Installer::commitInstall(const Manifest& manifest, const std::string& version, const State& oldState)
{
    // Shifts the active release into the previous fields. With A active and B installed, the
    // result is active B and previous A; whatever was previous before A is no longer named.
    State next = oldState;
    next.previousReleaseId = oldState.activeReleaseId;
    next.previousProductVersion = oldState.productVersion;
    next.previousRollbackPolicy = oldState.rollbackPolicy;
    next.activeReleaseId = manifest.releaseId;
    next.productVersion = version;
    next.rollbackPolicy = manifest.rollbackPolicy;
    next.activationMode = manifest.activationMode;
    next.updatedAt = Timestamp::nowLocal();
    // Without the new state the old release still counts as active, so a replaced target is
    // swapped back. A version folder stays where it is; the journal still says "deactivating", and
    // the next recovery removes it as uncommitted.
    if (auto stateErr = writeState(installRoot, next)) {
        if (manifest.activationMode == kModeReplaceTarget)
            if (auto restoreErr = rollbackReplacement(manifest.releaseId, oldState.activeReleaseId))
                return Error("提交更新状态失败且恢复旧版本失败: state=" + stateErr->message()
                             + " restore=" + restoreErr->message());
        return stateErr;
    }
    crashPoint("state:written");
    // If the process dies before this entry, the state already names the release as active, so
    // recovery leaves it in place.
    recordJournal(manifest.releaseId, kStageCommitted);
    return {};
}

} // namespace updater
