#include "internal/update/atomic_file.h"

#include "internal/update/crash_point.h"
#include "internal/update/file_io.h"
#include "internal/update/paths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace updater {

namespace {

std::string baseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

Status writeFileAtomic(const std::string& path, std::string_view bytes, unsigned mode)
{
    if (auto err = makeDirs(parentDir(path), 0700))
        return wrap("创建文件目录", *err);
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, static_cast<mode_t>(mode));
    if (fd < 0)
        return systemError("open", tmp, errno);
    Status err = writeAllFd(fd, bytes.data(), bytes.size(), tmp);
    if (!err && ::fsync(fd) != 0)
        err = systemError("sync", tmp, errno);
    if (::close(fd) != 0 && !err)
        err = systemError("close", tmp, errno);
    if (!err)
        crashPoint(("atomic:" + baseName(path)).c_str());
    if (!err && ::rename(tmp.c_str(), path.c_str()) != 0)
        err = systemError("rename", tmp + " " + path, errno);
    if (err)
        ::unlink(tmp.c_str());
    return err;
}

} // namespace updater
