#include "internal/update/archive_guards.h"

#include "internal/update/archive_links.h"
#include "internal/update/file_io.h"
#include "internal/update/paths.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {

Result<std::string> secureArchivePath(const std::string& root, const std::string& name)
{
    const std::string cleaned = cleanPath(name);
    const Error refused("压缩包路径越界: " + name);
    if (cleaned == "." || escapesRelative(cleaned))
        return refused;
    std::string joined = joinPath(root, cleaned);
    if (!pathInside(root, joined))
        return refused;
    return joined;
}

Status ensureNoSymlinkParents(const std::string& root, const std::string& path)
{
    auto rel = relativePath(root, parentDir(path));
    if (!rel.ok())
        return rel.error();
    std::string current = cleanPath(root);
    size_t pos = 0;
    const std::string& r = rel.value();
    while (pos <= r.size()) {
        size_t slash = r.find('/', pos);
        std::string element = r.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? r.size() + 1 : slash + 1;
        if (element.empty() || element == ".")
            continue;
        current = joinPath(current, element);
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT)
                continue;
            return systemError("lstat", current, errno);
        }
        if (S_ISLNK(st.st_mode))
            return Error("压缩包文件父目录不能是符号链接");
    }
    return {};
}

Status createArchiveDir(const std::string& root, const std::string& path)
{
    if (auto err = ensureNoSymlinkParents(root, path))
        return err;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return systemError("lstat", path, errno);
        return makeDirs(path, 0755);
    }
    if (S_ISDIR(st.st_mode))
        return {};
    return Error("压缩包目录与已有非目录项冲突");
}

Status createSafeSymlink(const std::string& root, const std::string& bound, const std::string& linkPath,
                         const std::string& target)
{
    if (target.empty() || target.front() == '/')
        return Error("压缩包符号链接目标无效");
    if (auto err = ensureNoSymlinkParents(root, linkPath))
        return err;
    const std::string folder = parentDir(linkPath);
    if (auto err = makeDirs(folder, 0755))
        return err;
    if (!pathInside(root, bound))
        return Error("压缩包符号链接越出安装目录");
    // The target is followed through the links already extracted, as the system will follow it.
    auto resolved = resolveLinkBeneath(root, bound, folder, target);
    if (!resolved.ok())
        return resolved.error();
    if (resolved.value() && !pathInside(bound, *resolved.value()))
        return Error("压缩包符号链接越出安装目录");
    int rc;
    do {
        rc = ::symlink(target.c_str(), linkPath.c_str());
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return wrap("创建压缩包符号链接", systemError("symlink", target + " " + linkPath, errno));
    return {};
}

Status writeArchiveFile(const std::string& path, unsigned permissions, int64_t size,
                        const std::function<Result<size_t>(char*, size_t)>& read)
{
    const unsigned mode = (permissions & 0777) ? (permissions & 0777) : 0644;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0)
        return systemError("open", path, errno);
    constexpr size_t kChunk = 1 << 20;
    std::unique_ptr<char[]> buf(new char[kChunk]);
    Status failure;
    int64_t written = 0;
    while (!failure) {
        auto n = read(buf.get(), kChunk);
        if (!n.ok()) {
            failure = n.error();
            break;
        }
        if (n.value() == 0)
            break;
        written += static_cast<int64_t>(n.value());
        if (written > size) {
            failure = Error("压缩包条目超过声明大小: " + path);
            break;
        }
        failure = writeAllFd(fd, buf.get(), n.value(), path);
    }
    if (!failure && written != size)
        failure = Error("压缩包条目短于声明大小: " + path);
    if (::close(fd) != 0 && !failure)
        failure = systemError("close", path, errno);
    return failure;
}

} // namespace updater
