#pragma once

// The entries one import hands over, pulled one at a time and only as fast as the node agent
// acknowledges them; nothing after an early final receipt is read. Pulls run on the UI thread, so
// a source does no file system work itself: a folder scan runs on a worker first.

#include <functional>
#include <optional>
#include <string>

namespace tolvane {

struct LocalPathEntry {
    std::string path;
    std::string fileName;
    std::string mimeType;
};

// Returns the next entry, or nothing at the end. May throw; the import then fails with that error.
using ImportPathSource = std::function<std::optional<LocalPathEntry>()>;

} // namespace tolvane
