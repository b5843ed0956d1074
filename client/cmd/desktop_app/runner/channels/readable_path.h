#pragma once

#include <QString>

namespace tolvane {

// Whether this process may read the file or folder at `path` now (effective user and groups).
bool isReadablePath(const QString& path);

}  // namespace tolvane
