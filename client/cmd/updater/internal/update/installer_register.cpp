/*
 * Records software that is already on disk without moving a package into place. One path registers
 * a first release in an empty state; the other brings the state in line with the version found in
 * the target. Both check their arguments, then take the lock, which also runs recovery, and only
 * then read the state they decide on. status() reads the state without the lock.
 */
#include "internal/update/file_io.h"
#include "internal/update/identifiers.h"
#include "internal/update/installer.h"
#include "internal/update/paths.h"
#include "internal/update/version.h"

#include <cerrno>
#include <sys/stat.h>

namespace updater {

namespace {

// The first character is tested untrimmed, so " /opt" is refused.
bool isAbsolute(const std::string& path)
{
    return !trimBlanks(path).empty() && path.front() == '/';
}

// A state that names only the given active release; every previous field empty.
State registeredState(const std::string& releaseId, const std::string& productVersion, const std::string& policy,
                      const std::string& mode)
{
    State s;
    s.activeReleaseId = releaseId;
    s.productVersion = productVersion;
    s.rollbackPolicy = policy;
    s.activationMode = mode;
    s.updatedAt = Timestamp::nowLocal();
    return s;
}

} // namespace

Status Installer::initializeExisting(const std::string& releaseId, const std::string& productVersion,
                                     const std::string& rollbackPolicy, const std::string& activationMode)
{
    if (!isIdentifier(releaseId))
        return Error("初始 release_id 无效");
    if (auto v = parseVersion(productVersion); !v.ok())
        return v.error();
    if (!isActivationMode(activationMode))
        return Error("初始激活模式无效");
    struct stat st {};
    // The release must already be where its mode expects it: in versions/<release id> for
    // versioned mode, at the target path otherwise.
    if (activationMode == kModeVersioned) {
        const std::string dir = underRoot("versions", releaseId);
        if (::lstat(dir.c_str(), &st) != 0)
            return wrap("初始版本目录不存在", systemError("lstat", dir, errno));
    } else {
        if (!isAbsolute(targetPath))
            return Error("系统安装目标必须是绝对路径");
        if (::lstat(targetPath.c_str(), &st) != 0)
            return wrap("系统安装目标不存在", systemError("lstat", targetPath, errno));
    }
    auto lock = lockAndRecover();
    if (!lock.ok())
        return lock.error();
    auto state = readState(installRoot);
    if (!state.ok())
        return state.error();
    // A second registration would empty the previous fields and so lose the way back to an earlier
    // release.
    if (state.value().initialized())
        return Error("更新状态已经初始化");
    return writeState(installRoot, registeredState(releaseId, productVersion, rollbackPolicy, activationMode));
}

Status Installer::reconcileExisting(const std::string& releaseId, const std::string& productVersion,
                                    const std::string& rollbackPolicy)
{
    if (installRoot.empty() || installRoot.front() != '/' || targetPath.empty() || targetPath.front() != '/'
        || !isIdentifier(releaseId))
        return Error("安装对账需要绝对状态/目标目录和有效 release_id");
    if (auto v = parseVersion(productVersion); !v.ok())
        return v.error();
    if (!isRollbackPolicy(rollbackPolicy))
        return Error("安装对账回滚策略无效");
    // lstat does not follow links, so a link to a real folder is refused as well.
    auto realTarget = [this] {
        struct stat st {};
        return ::lstat(targetPath.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode));
    };
    const Error notReal("安装对账目标必须是已存在的真实目录或文件");
    // A target missing because a killed transaction left it half swapped is restored by the
    // recovery under the lock; any other bad target is refused before the lock.
    if (!realTarget() && pathExists(targetPath))
        return notReal;
    auto lock = lockAndRecover(productVersion);
    if (!lock.ok())
        return lock.error();
    // Tested again because recovery may have just put the target back, or it may still be missing.
    if (!realTarget())
        return notReal;
    auto read = readState(installRoot);
    if (!read.ok())
        return read.error();
    std::string policy = rollbackPolicy;
    if (read.value().initialized()) {
        if (read.value().activationMode != kModeReplaceTarget)
            return Error("仅支持已安装目标的版本对账");
        // Also the way out after recovery has committed a finished swap to this version: the state
        // it wrote keeps its previous release, so a rollback stays possible.
        if (read.value().productVersion == productVersion)
            return {};
        // A policy already recorded wins over the argument, which serves only when the state has
        // none.
        if (!read.value().rollbackPolicy.empty())
            policy = read.value().rollbackPolicy;
    }
    // The version differs from the recorded one, so the previous fields are emptied and rollback()
    // refuses until another install fills them.
    return writeState(installRoot, registeredState(releaseId, productVersion, policy, kModeReplaceTarget));
}

Result<State> Installer::status() const
{
    if (!isAbsolute(installRoot))
        return Error("安装根目录必须是绝对路径");
    return readState(installRoot);
}

} // namespace updater
