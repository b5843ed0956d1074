#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// Running processes by application identity: the file name of the executable.
namespace computer::linux_desktop {

struct ProcessIdentity {
    pid_t pid = -1;
    unsigned long long startTime = 0; // clock ticks after boot; tells a reused pid apart
    bool operator==(const ProcessIdentity&) const = default;
};

// Every live (not zombie) process of this user whose executable's file name is `name`.
std::vector<ProcessIdentity> processesNamed(const std::string& name);

// The identity of a live process, or nothing when it has ended or is a zombie.
std::optional<ProcessIdentity> liveProcess(pid_t pid);

} // namespace computer::linux_desktop
