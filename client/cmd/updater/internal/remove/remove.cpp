#include "internal/remove/remove.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {

namespace {

Status removeTree(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? Status() : systemError("lstat", path, errno);
    if (S_ISDIR(st.st_mode)) {
        int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return systemError("open", path, errno);
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return systemError("opendir", path, errno);
        }
        Status failure;
        while (dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            if (auto err = removeTree(path + "/" + name)) {
                failure = err;
                break;
            }
        }
        ::closedir(dir);
        if (failure)
            return failure;
        if (::rmdir(path.c_str()) != 0 && errno != ENOENT)
            return systemError("unlinkat", path, errno);
        return {};
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return systemError("unlinkat", path, errno);
    return {};
}

} // namespace

Status removeAll(const Deadline& deadline, const std::string& path)
{
    if (deadline.expired())
        return Error("remove tree " + path + ": " + deadlineExceeded().message());
    return removeTree(path);
}

} // namespace updater
