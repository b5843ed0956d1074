/*
 * Maps a component to its two independent spellings. In both functions velaro breaks out of the
 * switch to the final return, which also covers values outside the enum; having no default lets
 * the compiler warn about a newly added enumerator.
 */
#include "core/client_update/client_component.h"

#include "core/update/component_paths.h"

namespace tolvane {

QString wireName(ClientComponent component)
{
    switch (component) {
    case ClientComponent::updater:
        return QString::fromLatin1(ComponentPaths::kUpdater);
    case ClientComponent::nodeAgent:
        return QString::fromLatin1(ComponentPaths::kNodeAgent);
    case ClientComponent::velaro:
        break;
    }
    return QString::fromLatin1(ComponentPaths::kUi);
}

QString memberName(ClientComponent component)
{
    switch (component) {
    case ClientComponent::updater:
        return QStringLiteral("updater");
    case ClientComponent::nodeAgent:
        return QStringLiteral("nodeAgent");
    case ClientComponent::velaro:
        break;
    }
    return QStringLiteral("velaro");
}

}  // namespace tolvane
