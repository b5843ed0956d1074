#include "tools/computer/parent_check.h"

#include <climits>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace computer {
namespace {

// The executable file of a trusted program: a regular file of the expected owner that nobody but
// its owner and group can change.
bool valid(const struct stat& st, uid_t owner)
{
    return S_ISREG(st.st_mode) && st.st_uid == owner && (st.st_mode & S_IWOTH) == 0;
}

std::string readLink(const std::string& path)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

pid_t currentParent()
{
    return ::getppid();
}

} // namespace

bool parentAllowed(pid_t parent, const std::string& ownExe, const std::string& parentExe, pid_t (*readParent)())
{
    if (parent < 2 || ownExe.empty())
        return false;
    struct stat own {};
    if (::stat(ownExe.c_str(), &own) != 0 || !valid(own, own.st_uid))
        return false;
    const std::string folder = folderOf(ownExe);
    if (folder.empty())
        return false;
    const std::string expected = folder + "/" + NodeAgentExecutable;
    struct stat installed {};
    struct stat running {};
    if (::stat(expected.c_str(), &installed) != 0 || ::stat(parentExe.c_str(), &running) != 0)
        return false;
    if (running.st_dev != installed.st_dev || running.st_ino != installed.st_ino || !valid(running, own.st_uid))
        return false;
    return readParent() == parent;
}

bool computerParentAllowed()
{
    const pid_t parent = ::getppid();
    const std::string ownExe = readLink("/proc/self/exe");
    return parentAllowed(parent, ownExe, "/proc/" + std::to_string(parent) + "/exe", &currentParent);
}

} // namespace computer
