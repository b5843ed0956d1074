/*
 * Applies an update as one sequence: check, lock, download, install, unlock and, if wanted,
 * relaunch. During the install a callback records the current state and target, runs the hand-over
 * hook and waits for the old processes to end. If the install fails, that record decides whether
 * the old application may be started again. If the new version cannot be launched, the
 * installation is rolled back and the old one is launched instead.
 */
#include "internal/update/file_io.h"
#include "internal/update/paths.h"
#include "internal/update/service.h"

#include <sys/stat.h>

namespace updater {

namespace {

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

// Uses lstat, so a symbolic link is identified as itself and swapping the link counts as a change.
// A failed call, as for a missing path, gives no identity.
std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// What the activation hook saw, to decide later whether the old application can be restarted.
struct HookRecord {
    std::optional<State> state;
    std::optional<FileIdentity> target;
    bool waited = false;
};

std::string downloadName(const std::string& packageType)
{
    // Index 8 is the first character after "product.", so that dot stays and later ones become
    // dashes: "tar.gz" gives "product.tar-gz".
    std::string name = "product." + packageType;
    for (size_t i = 8; i < name.size(); ++i)
        if (name[i] == '.')
            name[i] = '-';
    return name;
}

} // namespace

Status Service::launch(const std::string& target, const std::string& launchPath) const
{
    return launchTarget ? launchTarget(target, launchPath) : launchInstalledTarget(target, launchPath);
}

Result<CheckResult> Service::apply(const Deadline& deadline) const
{
    emitStage(progress, "checking");
    auto checked = check(deadline);
    // Having no update is a success with available false, and it returns before the lock is taken.
    if (!checked.ok() || !checked.value().available)
        return checked;
    const CheckResult& result = checked.value();
    const Manifest& manifest = result.manifest;
    const Artifact& artifact = result.artifact;
    if (beforeExit && manifest.activationMode != kModeReplaceTarget)
        return Error("应用交接只支持替换已安装目标");

    // Declared before installer because the callback stored there refers to it.
    HookRecord hook;
    Installer installer;
    installer.installRoot = installRoot;
    installer.targetPath = targetPath;
    installer.progress = progress;
    installer.beforeActivate = [&](const State& state) -> Status {
        if (auto err = deadline.check())
            return err;
        // Recorded before the application is asked to leave, so the record exists even if the hook
        // or the wait fails. waited becomes true only after a successful wait for at least one
        // pid.
        hook.state = state;
        hook.target = identityOf(targetPath);
        if (beforeExit)
            if (auto err = beforeExit(deadline))
                return err;
        if (auto err = waitForProcesses(deadline, waitPids, waitTimeout))
            return err;
        hook.waited = !waitPids.empty();
        return deadline.check();
    };
    // The download is part of the transaction: two runs on one root must not write, verify and
    // unpack the same file at once.
    auto lock = installer.lockAndRecover();
    if (!lock.ok())
        return lock.error();
    const std::string downloadDir = joinPath(joinPath(installRoot, "downloads"), manifest.releaseId);
    if (auto err = makeDirs(downloadDir, 0700))
        return wrap("创建制品下载目录", *err);
    const std::string destination = joinPath(downloadDir, downloadName(artifact.packageType));
    Downloader fetcher = downloader.value_or(Downloader{});
    fetcher.progress = progress;
    if (auto err = fetcher.downloadArtifact(deadline, destination, artifact))
        return *err;

    Status installed = installer.install(deadline, manifest, destination, artifact, lock.value());
    lock.value().release();  // a relaunch may roll back, which takes the lock again
    if (auto installErr = installed) {
        if (hook.waited && relaunch) {
            auto now = installer.status();
            auto target = identityOf(targetPath);
            // Restart only what is unchanged: same active release, same device and inode. Both
            // identities must exist, since two empty optionals would compare equal.
            if (now.ok() && target && hook.target && hook.state
                && now.value().activeReleaseId == hook.state->activeReleaseId && *target == *hook.target) {
                if (auto launchErr = launch(targetPath, artifact.launchPath)) {
                    writeJournal(installRoot, manifest.releaseId, kStageFailed, "restore_launch_failed",
                                 Timestamp::nowLocal());
                    return Error("更新失败且旧应用重启失败: update=" + installErr->message()
                                 + " launch=" + launchErr->message());
                }
            }
        }
        // The install error is returned even when the old application was restarted.
        return *installErr;
    }
    if (relaunch)
        if (auto err = relaunchAfterInstall(installer, manifest, artifact))
            return *err;
    return checked;
}

// Returns success only when the new version starts. After a rollback it still reports an error,
// with a different message for a failed rollback, a failed restart of the old version and a
// completed restore.
Status Service::relaunchAfterInstall(Installer& installer, const Manifest& manifest, const Artifact& artifact) const
{
    auto launchErr = launch(targetPath, artifact.launchPath);
    if (!launchErr)
        return {};
    if (auto rollbackErr = installer.rollback())
        return Error("重启新版本失败且自动回滚失败: launch=" + launchErr->message()
                     + " rollback=" + rollbackErr->message());
    // After the rollback the same path holds the earlier version, so the same call now starts that
    // one.
    if (auto restoreErr = launch(targetPath, artifact.launchPath)) {
        writeJournal(installRoot, manifest.releaseId, kStageFailed, "rollback_launch_failed", Timestamp::nowLocal());
        return Error("重启新版本失败，已回滚但旧应用无法启动: launch=" + launchErr->message()
                     + " restore=" + restoreErr->message());
    }
    return wrap("重启新版本失败，已自动回滚", *launchErr);
}

} // namespace updater
