#pragma once

#include <QString>

namespace tolvane {

// Makes sure `path` is a folder that only this user can enter (mode 0700), creating it when
// missing. An existing entry that is a link, not a folder, or owned by someone else is refused:
// in a shared temporary folder another account could have placed it there.
bool ensurePrivateDirectory(const QString& path);

}  // namespace tolvane
