#pragma once

// Writes a whole text file as UTF-8, replacing what was there; the old file stays intact until
// the new one is complete. Blocking: call it on a worker.
//
//   co_await runOnWorker([path, text] { writeTextFile(path, text); });   // FileSystemError on failure

#include <QString>

namespace tolvane {

void writeTextFile(const QString& path, const QString& text);

} // namespace tolvane
