#pragma once

#include <QString>
#include <QStringList>

namespace tolvane {

// The node agent's shipped file set, relative to the shipped directory: its three native
// libraries, every licence file (sorted), and the main executable "node_agent" last. Throws
// StateError when the shipped set is incomplete or holds anything but non-empty regular files.
QStringList macosNodeFiles(const QString& directory);

}  // namespace tolvane
