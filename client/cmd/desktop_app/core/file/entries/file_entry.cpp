/*
 * Classifies a path with a single lstat() call and copies its size and mode.
 */
#include "core/file/entries/file_entry.h"

#include <QFile>

#include <sys/stat.h>

namespace tolvane {

FileEntry FileEntry::at(const QString& path)
{
    struct stat status {};
    // Any lstat() failure, not just an absent entry, yields the default Missing with size and mode
    // 0.
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return {};
    }
    Kind kind = Kind::Other;
    if (S_ISREG(status.st_mode)) {
        kind = Kind::RegularFile;
    } else if (S_ISDIR(status.st_mode)) {
        kind = Kind::Directory;
    } else if (S_ISLNK(status.st_mode)) {
        kind = Kind::SymbolicLink;
    }
    return {kind, static_cast<qint64>(status.st_size), status.st_mode};
}

}  // namespace tolvane
