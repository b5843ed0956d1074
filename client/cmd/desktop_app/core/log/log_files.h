#pragma once

// The file work of the rotating log, run on the log's serial queue. Each step returns false on a
// file-system failure, after which the caller skips the rest of its work.

#include "core/log/log_config.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace tolvane::log_files {

inline constexpr auto kCurrentFileName = "velaro.log";
inline constexpr qint64 kTailBytes = 262'144;

QString currentFilePath(const QString& directory);
// "velaro.<n>.log"
QString rotatedFilePath(const QString& directory, qint64 n);
// The number of a rotated file's name, or -1 for other names.
qint64 rotatedFileNumber(const QString& fileName);

// Appends the text to the current file, rotating first when it would pass the size limit.
bool append(const QString& directory, const AppLogConfig& config, const QByteArray& text,
            const QDateTime& now);
// Shifts velaro.<n>.log to n + 1 and the current file to velaro.1.log, then prunes.
bool rotate(const QString& directory, const AppLogConfig& config, const QDateTime& now);
// Deletes rotated files numbered retainedFiles or above and every "velaro*" file older than the
// retention period (the current file included).
bool pruneExpired(const QString& directory, const AppLogConfig& config, const QDateTime& now);
// Deletes every ".log" file in the folder; a file that keeps resisting is left after 5 attempts.
void clear(const QString& directory, std::chrono::milliseconds retryDelay);

// The newest lines of a file, at most the last 256 KiB, starting at a whole line, without trailing
// whitespace; "" for a missing file.
QString readTail(const QString& path);
// Absent when the folder cannot be created.
std::optional<AppLogSnapshot> snapshot(const QString& directory);

// Writes "logging.json" through "logging.json.tmp" and a rename, so a reader never sees half a file.
bool writePortableConfig(const QString& configDirectory, const AppLogConfig& config);

}  // namespace tolvane::log_files
