#pragma once

// The error of a file that could not be opened, read or written, as a screen may name it: the
// reason in the user's words and language (no such file, no permission, a folder, ...), never the
// system's own English text, which goes to the log with the path.
//
//   if (!file.open(QIODevice::ReadOnly)) throw fileAccessError(file, path, FileAccess::read);
//   if (::write(fd, ...) < 0) throw fileAccessError(errno, path, FileAccess::write);

#include "core/file/file_system_error.h"

#include <QFileDevice>
#include <QString>

namespace tolvane {

enum class FileAccess { read, write };

FileSystemError fileAccessError(const QFileDevice& file, const QString& path, FileAccess access);
// The same for a call that failed with the error number `systemError`, which the error keeps.
FileSystemError fileAccessError(int systemError, const QString& path, FileAccess access);

}  // namespace tolvane
