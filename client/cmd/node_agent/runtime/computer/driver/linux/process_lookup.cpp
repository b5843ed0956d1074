/*
 * Finds processes by the file name of their executable, reading /proc alone. processesNamed goes
 * through the numeric entries, compares the name behind each exe link and asks liveProcess for the
 * start time, which drops processes that ended in between.
 */
#include "runtime/computer/driver/linux/process_lookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace computer::linux_desktop {
namespace {

namespace fs = std::filesystem;

// Empty when the link cannot be read, as for a kernel thread or usually another user's process.
std::string executableName(pid_t pid)
{
    std::error_code ec;
    std::string target = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).string();
    if (ec)
        return {};
    // A replaced executable still runs under its old name.
    constexpr std::string_view deleted = " (deleted)";
    if (target.ends_with(deleted))
        target.resize(target.size() - deleted.size());
    return fs::path(target).filename().string();
}

} // namespace

std::optional<ProcessIdentity> liveProcess(pid_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    // The command name is in parentheses and may hold spaces; the fields follow the last one.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string state;
    fields >> state;
    if (state == "Z" || state == "X")
        return std::nullopt;
    std::string skipped;
    // The state is field 3, so this skips fields 4 to 21 and leaves the stream at field 22, the
    // start time. A short line ends the loop early and makes the read below fail.
    for (int field = 4; field < 22 && fields >> skipped; ++field) {
    }
    ProcessIdentity identity{pid, 0};
    if (!(fields >> identity.startTime))
        return std::nullopt;
    return identity;
}

std::vector<ProcessIdentity> processesNamed(const std::string& name)
{
    std::vector<ProcessIdentity> found;
    std::error_code ec;
    // With the error code, a /proc that cannot be opened gives an empty result instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
        const std::string pidText = entry.path().filename().string();
        if (pidText.empty() || !std::all_of(pidText.begin(), pidText.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pidText));
        if (executableName(pid) != name)
            continue;
        if (std::optional<ProcessIdentity> identity = liveProcess(pid))
            found.push_back(*identity);
    }
    return found;
}

} // namespace computer::linux_desktop
