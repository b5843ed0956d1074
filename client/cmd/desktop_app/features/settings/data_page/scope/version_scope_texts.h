#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

// A path trimmed, or none when it is absent or only white space.
std::optional<QString> trimmedPath(const std::optional<QString>& path);
// The first of the paths that is not empty after trimming, trimmed.
std::optional<QString> firstNonEmptyPath(const QList<std::optional<QString>>& paths);

} // namespace tolvane
