#pragma once

#include "internal/update/error.h"

#include <functional>
#include <string>

namespace updater {

// The guards every archive entry passes before anything is written under the staging root.
Result<std::string> secureArchivePath(const std::string& root, const std::string& name);
Status ensureNoSymlinkParents(const std::string& root, const std::string& path);
Status createArchiveDir(const std::string& root, const std::string& path);
// The link must resolve inside `bound`, the folder that is activated (the payload), so that it
// cannot reach outside the installed target; it is resolved through the links already in place.
Status createSafeSymlink(const std::string& root, const std::string& bound, const std::string& linkPath,
                         const std::string& target);
// Exclusive creation without following links; `read` fills the buffer and returns the count,
// 0 at the end, or an error. At most `size` bytes are accepted.
Status writeArchiveFile(const std::string& path, unsigned permissions, int64_t size,
                        const std::function<Result<size_t>(char*, size_t)>& read);

} // namespace updater
