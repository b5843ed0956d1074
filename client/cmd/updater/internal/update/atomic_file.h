#pragma once

#include "internal/update/error.h"

#include <string>
#include <string_view>

namespace updater {

// Temporary file path + ".tmp", flushed to stable storage, renamed over the path. A failure
// leaves the previous file and no temporary file.
Status writeFileAtomic(const std::string& path, std::string_view bytes, unsigned mode);

} // namespace updater
