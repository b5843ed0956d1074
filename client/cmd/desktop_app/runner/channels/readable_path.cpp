#include "runner/channels/readable_path.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace tolvane {

bool isReadablePath(const QString& path)
{
    // A NUL would make the system test a shorter path than the one asked about.
    if (path.isEmpty() || path.contains(QChar(u'\0'))) {
        return false;
    }
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) == 0;
}

}  // namespace tolvane
