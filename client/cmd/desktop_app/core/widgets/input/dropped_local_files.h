#pragma once

// The local files of a drop, in the order dropped; links to anything that is not a local file
// are left out.
//
//   void dropEvent(QDropEvent* event) override { addFiles(droppedLocalFilePaths(event->mimeData())); }

#include <QStringList>

class QMimeData;

namespace tolvane {

QStringList droppedLocalFilePaths(const QMimeData* data);

}  // namespace tolvane
