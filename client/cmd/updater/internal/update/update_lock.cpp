#include "internal/update/update_lock.h"

#include "internal/remove/remove.h"
#include "internal/update/file_io.h"
#include "internal/update/install_state.h"
#include "internal/update/paths.h"
#include "internal/update/timestamp.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace updater {

namespace {

int createExclusive(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace

UpdateLock& UpdateLock::operator=(UpdateLock&& other) noexcept
{
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

void UpdateLock::release()
{
    if (!path_.empty())
        ::unlink(path_.c_str());
    path_.clear();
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
    const std::string firstLine = data.value().substr(0, data.value().find('\n'));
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

Result<UpdateLock> acquireUpdateLock(const std::string& installRoot)
{
    if (trimBlanks(installRoot).empty() || installRoot.front() != '/')
        return Error("更新根目录必须是绝对路径");
    if (auto err = makeDirs(installRoot, 0700))
        return wrap("创建更新根目录", *err);
    const std::string path = joinPath(installRoot, kLockFile);
    int fd = createExclusive(path);
    if (fd < 0 && errno == EEXIST) {
        auto stale = isStaleUpdateLock(path);
        if (stale.ok() && stale.value() && ::unlink(path.c_str()) == 0)
            fd = createExclusive(path);
    }
    if (fd < 0)
        return Error("已有更新事务正在运行或需要人工恢复");
    const std::string text = "pid=" + std::to_string(::getpid()) + "\ncreated_at=" + formatRfc3339(Timestamp::nowUtc()) + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        return Error("写入更新锁失败");
    }
    return UpdateLock(path);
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
