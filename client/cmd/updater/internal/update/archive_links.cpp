#include "internal/update/archive_links.h"

#include "internal/update/paths.h"

#include <cerrno>
#include <deque>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace updater {

namespace {

// As the system allows for nested links; and a bound on the elements one resolution may walk,
// so that chains of long link targets cannot turn one check into millions of lookups.
constexpr int kMaxLinkHops = 40;
constexpr int kMaxSteps = 4096;
constexpr size_t kMaxLinkTarget = 4096;

Error escapes()
{
    return Error("压缩包符号链接越出安装目录");
}

// The path's elements without empty and "." ones.
std::vector<std::string> elementsOf(const std::string& path)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        if (j > i && !(j - i == 1 && path[i] == '.'))
            out.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

std::string pathOf(const std::string& root, const std::vector<std::string>& at)
{
    std::string out = root;
    for (const auto& element : at) {
        out += '/';
        out += element;
    }
    return out;
}

bool startsWith(const std::vector<std::string>& at, const std::vector<std::string>& prefix)
{
    if (at.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (at[i] != prefix[i])
            return false;
    return true;
}

Result<std::string> readLink(const std::string& path)
{
    std::string buffer(kMaxLinkTarget + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0)
        return systemError("readlink", path, errno);
    if (static_cast<size_t>(n) > kMaxLinkTarget)
        return escapes();
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}

Status checkFolder(const std::string& root, const std::string& bound, const std::string& folder, int depth)
{
    // Extraction makes at most as many levels as a path holds elements.
    if (depth > static_cast<int>(kMaxLinkTarget))
        return escapes();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return systemError("opendir", folder, errno);
    Status failure;
    std::vector<std::string> folders;
    errno = 0;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            failure = systemError("lstat", path, errno);
            break;
        }
        if (S_ISDIR(st.st_mode)) {
            folders.push_back(path);
        } else if (S_ISLNK(st.st_mode)) {
            auto target = readLink(path);
            auto resolved = target.ok() ? resolveLinkBeneath(root, bound, folder, target.value())
                                        : Result<std::optional<std::string>>(target.error());
            if (!resolved.ok()) {
                failure = resolved.error();
                break;
            }
            if (resolved.value() && !pathInside(bound, *resolved.value())) {
                failure = escapes();
                break;
            }
        }
        errno = 0;
    }
    if (!failure && errno != 0)
        failure = systemError("readdir", folder, errno);
    ::closedir(dir);
    for (const auto& sub : folders) {
        if (failure)
            break;
        failure = checkFolder(root, bound, sub, depth + 1);
    }
    return failure;
}

} // namespace

Result<std::optional<std::string>> resolveLinkBeneath(const std::string& root, const std::string& bound, const std::string& folder,
                                       const std::string& target)
{
    const std::string base = cleanPath(root);
    auto start = relativePath(base, folder);
    auto boundRel = relativePath(base, bound);
    if (!start.ok() || escapesRelative(start.value()) || !boundRel.ok() || escapesRelative(boundRel.value()))
        return escapes();
    const std::vector<std::string> boundAt = elementsOf(boundRel.value());
    // The position is kept free of links: every link met is replaced by its own target, so a
    // ".." always means the real parent.
    std::vector<std::string> at = elementsOf(start.value());
    const bool keepInside = startsWith(at, boundAt);
    const auto firstElements = elementsOf(target);
    std::deque<std::string> pending(firstElements.begin(), firstElements.end());
    int hops = 0, steps = 0;
    bool missing = false;  // nothing exists at the position: the rest is taken as written
    while (!pending.empty()) {
        if (++steps > kMaxSteps)
            return escapes();
        std::string element = std::move(pending.front());
        pending.pop_front();
        if (element == "..") {
            if (at.empty() || (keepInside && at.size() <= boundAt.size()))
                return escapes();
            at.pop_back();
            // A ".." out of a missing element lands where it began, which exists as a folder or not
            // at all: look again at the next element.
            missing = false;
            continue;
        }
        at.push_back(std::move(element));
        if (missing)
            continue;
        const std::string path = pathOf(base, at);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT && errno != ENOTDIR)
                return systemError("lstat", path, errno);
            missing = true;
            continue;
        }
        if (!S_ISLNK(st.st_mode))
            continue;
        if (++hops > kMaxLinkHops)
            return std::optional<std::string>();
        auto linked = readLink(path);
        if (!linked.ok())
            return linked.error();
        if (linked.value().empty() || linked.value().front() == '/')
            return escapes();
        at.pop_back();
        const auto more = elementsOf(linked.value());
        pending.insert(pending.begin(), more.begin(), more.end());
    }
    return std::optional<std::string>(pathOf(base, at));
}

Status checkExtractedLinks(const std::string& root, const std::string& bound)
{
    return checkFolder(cleanPath(root), bound, cleanPath(root), 0);
}

} // namespace updater
