/*
 * Turns a drop's local URLs into file paths; without any the list is empty. `data` must not be
 * null.
 */
#include "core/widgets/input/dropped_local_files.h"

#include <QMimeData>
#include <QUrl>

namespace tolvane {

QStringList droppedLocalFilePaths(const QMimeData* data)
{
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths.append(url.toLocalFile());
        }
    }
    return paths;
}

}  // namespace tolvane
