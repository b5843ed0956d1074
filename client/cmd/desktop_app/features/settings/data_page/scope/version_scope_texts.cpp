/*
 * Cleans optional folder paths: surrounding white space goes, a blank path counts as absent, and
 * of several candidates the first usable one wins, so their order sets the priority.
 */
#include "features/settings/data_page/scope/version_scope_texts.h"

namespace tolvane {

std::optional<QString> trimmedPath(const std::optional<QString>& path)
{
    if (!path || path->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return path->trimmed();
}

std::optional<QString> firstNonEmptyPath(const QList<std::optional<QString>>& paths)
{
    for (const std::optional<QString>& path : paths) {
        if (std::optional<QString> trimmed = trimmedPath(path)) {
            return trimmed;
        }
    }
    return std::nullopt;
}

} // namespace tolvane
