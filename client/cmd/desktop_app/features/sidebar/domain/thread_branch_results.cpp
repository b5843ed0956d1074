#include "features/sidebar/domain/thread_branch_results.h"

namespace tolvane {

QString threadSelectionResultName(ThreadSelectionResult result)
{
    switch (result) {
    case ThreadSelectionResult::selected:
        return QStringLiteral("selected");
    case ThreadSelectionResult::invalidIdentity:
        return QStringLiteral("invalidIdentity");
    case ThreadSelectionResult::projectUnavailable:
        return QStringLiteral("projectUnavailable");
    }
    return {};
}

} // namespace tolvane
