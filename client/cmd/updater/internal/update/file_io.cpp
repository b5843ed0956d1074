#include "internal/update/file_io.h"

#include "internal/update/paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {

Result<std::string> readAllFd(int fd, const std::string& path, size_t limit)
{
    std::string data;
    char buf[65536];
    while (data.size() < limit) {
        const size_t want = std::min(sizeof buf, limit - data.size());
        ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemError("read", path, errno);
        if (n == 0)
            break;
        data.append(buf, static_cast<size_t>(n));
    }
    return data;
}

Result<std::string> readWholeFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return systemError("open", path, errno);
    auto data = readAllFd(fd, path);
    ::close(fd);
    return data;
}

Status makeDirs(const std::string& path, unsigned mode)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return {};
        return systemError("mkdir", path, ENOTDIR);
    }
    const std::string parent = parentDir(path);
    if (parent != path && parent != "." && parent != "/")
        if (auto err = makeDirs(parent, mode))
            return err;
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
        return systemError("mkdir", path, errno);
    return {};
}

Status writeAllFd(int fd, const char* data, size_t size, const std::string& path)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemError("write", path, errno);
        data += n;
        size -= static_cast<size_t>(n);
    }
    return {};
}

bool pathExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace updater
