#pragma once

// The entries one import hands over, pulled one at a time and only as fast as the node agent
// acknowledges them; nothing after an early final receipt is read. Pulls run on the UI thread, so
// a source does no file system work itself; a batch source does it on a worker.

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

struct LocalPathEntry {
    std::string path;
    std::string fileName;
    std::string mimeType;
};

// Returns the next entry, or nothing at the end. May throw; the import then fails with that error.
using ImportPathSource = std::function<std::optional<LocalPathEntry>()>;

// For entries that take file system work to find (a folder walk): resolves to at most `max`
// further entries, found on a worker, and to an empty batch at the end. May fail like a source.
using ImportBatchSource = std::function<QCoro::Task<std::vector<LocalPathEntry>>(int max)>;

} // namespace tolvane
