#pragma once

#include <string>

#include <sys/types.h>

namespace computer {

// The node agent's executable, installed in the driver's own folder.
inline constexpr const char* NodeAgentExecutable = "node-agent";

// Accepts only a parent whose executable is the node agent installed beside the driver, owned by
// the owner of the driver's own executable, writable by nobody else, and whose process
// identifier is unchanged at the end of the check.
bool computerParentAllowed();

// The check over explicit paths, for tests: `ownExe` is the driver's executable, `parentExe` the
// parent's (/proc/<ppid>/exe), `readParent` reads the parent identifier.
bool parentAllowed(pid_t parent, const std::string& ownExe, const std::string& parentExe, pid_t (*readParent)());

} // namespace computer
