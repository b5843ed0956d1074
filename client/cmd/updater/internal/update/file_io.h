#pragma once

#include "internal/update/error.h"

#include <cstdint>
#include <string>

namespace updater {

// The whole file; errors name the operation and path ("open /x: No such file or directory").
Result<std::string> readWholeFile(const std::string& path);
// Reads from the descriptor's position to its end, or until `limit` bytes.
Result<std::string> readAllFd(int fd, const std::string& path, size_t limit = SIZE_MAX);
// mkdir -p with the mode for every folder it creates.
Status makeDirs(const std::string& path, unsigned mode);
bool pathExists(const std::string& path);
// Writes all bytes, retrying short writes and interruptions; errors name the path.
Status writeAllFd(int fd, const char* data, size_t size, const std::string& path);

} // namespace updater
