#pragma once

// The text file a chapter's lines are imported from: UTF-8, and no larger than a chapter text
// field takes. Blocking: call it on a worker.
//
//   const QString text = co_await runOnWorker([path] { return readChapterTextFile(path); });

#include <QString>

namespace tolvane::voice_production {

// A whole novel is a few megabytes; the bound keeps a mistaken pick (a video, a disc image) from
// being read whole and then laid out in the text field on the UI thread.
constexpr qint64 kChapterTextFileBytesLimit = qint64(32) << 20;

// Throws FileTooLargeError before reading a file above the bound, FileSystemError when it cannot
// be read and FormatError when it is not UTF-8 text.
QString readChapterTextFile(const QString& path);

} // namespace tolvane::voice_production
