#include "internal/update/update_lock.h"

#include "internal/remove/remove.h"
#include "internal/update/crash_point.h"
#include "internal/update/file_io.h"
#include "internal/update/install_state.h"
#include "internal/update/paths.h"
#include "internal/update/timestamp.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {

namespace {

// Opens (creating when missing) and flocks the lock file. The file may have been released and
// unlinked between our open and our flock; then the lock we hold is on a dead inode and we retry.
// -1 alone when another process holds the lock; -1 with `failure` set when the file cannot be
// opened or locked at all (a folder we may not write, a read-only disk).
int openLocked(const std::string& path, Status& failure)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            failure = systemError("open", path, errno);
            return -1;
        }
        crashPoint("lock:opened");
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        const int flockErrno = errno;
        struct stat held {}, named {};
        if (rc == 0 && ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino && S_ISREG(held.st_mode))
            return fd;
        ::close(fd);
        if (rc != 0) {
            if (flockErrno != EWOULDBLOCK)
                failure = systemError("flock", path, flockErrno);
            return -1;
        }
    }
    return -1;
}

Result<bool> staleLockText(const std::string& text)
{
    const std::string firstLine = text.substr(0, text.find('\n'));
    if (firstLine.rfind("pid=", 0) != 0)
        return Error("更新锁格式无效");
    const std::string number = trimBlanks(std::string_view(firstLine).substr(4));
    long pid = 0;
    bool valid = !number.empty() && number.size() < 12;
    for (char c : number)
        valid = valid && c >= '0' && c <= '9';
    if (valid)
        pid = std::stol(number);
    if (!valid || pid <= 0)
        return Error("更新锁进程号无效");
    auto alive = processAlive(pid);
    if (!alive.ok())
        return alive.error();
    return !alive.value();
}

} // namespace

UpdateLock::UpdateLock(UpdateLock&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_)
{
    other.path_.clear();
    other.fd_ = -1;
}

UpdateLock& UpdateLock::operator=(UpdateLock&& other) noexcept
{
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        other.path_.clear();
        other.fd_ = -1;
    }
    return *this;
}

void UpdateLock::release()
{
    // Unlinked while still flocked, so nobody takes over the file we are about to let go.
    if (!path_.empty())
        ::unlink(path_.c_str());
    if (fd_ >= 0)
        ::close(fd_);
    path_.clear();
    fd_ = -1;
}

Result<bool> processAlive(long pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)
        return true;
    if (errno == ESRCH)
        return false;
    return systemError("kill", std::to_string(pid), errno);
}

Result<bool> isStaleUpdateLock(const std::string& lockPath)
{
    auto data = readWholeFile(lockPath);
    if (!data.ok())
        return data.error();
    return staleLockText(data.value());
}

Result<UpdateLock> acquireUpdateLock(const std::string& installRoot)
{
    if (trimBlanks(installRoot).empty() || installRoot.front() != '/')
        return Error("更新根目录必须是绝对路径");
    if (auto err = makeDirs(installRoot, 0700))
        return wrap("创建更新根目录", *err);
    const std::string path = joinPath(installRoot, kLockFile);
    const Error busy("已有更新事务正在运行或需要人工恢复");
    Status failure;
    const int fd = openLocked(path, failure);
    if (fd < 0 && failure)
        return wrap("创建更新锁", *failure);
    if (fd < 0)
        return busy;
    // Holding the flock, only a lock left by a dead owner (or by one that crashed before writing
    // it: an empty file) may be taken over; anything else waits for a person, as before.
    auto old = readAllFd(fd, path, 1 << 16);
    if (!old.ok() || !old.value().empty()) {
        auto stale = old.ok() ? staleLockText(old.value()) : Result<bool>(old.error());
        if (!stale.ok() || !stale.value()) {
            ::close(fd);
            return busy;
        }
    }
    const std::string text = "pid=" + std::to_string(::getpid()) + "\ncreated_at=" + formatRfc3339(Timestamp::nowUtc()) + "\n";
    const bool written = ::ftruncate(fd, 0) == 0
                         && ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
    if (!written) {
        ::unlink(path.c_str());
        ::close(fd);
        return Error("写入更新锁失败");
    }
    return UpdateLock(path, fd);
}

Status replaceManagedDir(const Deadline& deadline, const std::string& folder, const std::string& parent)
{
    auto rel = relativePath(parent, folder);
    if (!rel.ok() || rel.value() == "." || escapesRelative(rel.value()))
        return Error("拒绝清理非 staging 目录");
    if (auto err = removeAll(deadline, folder))
        return wrap("清理旧 staging", *err);
    return makeDirs(folder, 0700);
}

} // namespace updater
