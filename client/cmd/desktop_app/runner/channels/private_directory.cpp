/*
 * Lets mkdir() decide whether the folder is new, and inspects the entry only if the name is taken.
 */
#include "runner/channels/private_directory.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

bool ensurePrivateDirectory(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) == 0) {
        return true;
    }
    if (errno != EEXIST) {
        return false;
    }
    struct stat entry {};
    // lstat() does not follow a link, so a link to a folder fails the S_ISDIR test.
    if (::lstat(native.constData(), &entry) != 0 || !S_ISDIR(entry.st_mode)
        || entry.st_uid != ::geteuid()) {
        return false;
    }
    if ((entry.st_mode & 07777) != 0700) {
        return ::chmod(native.constData(), 0700) == 0;
    }
    return true;
}

}  // namespace tolvane
