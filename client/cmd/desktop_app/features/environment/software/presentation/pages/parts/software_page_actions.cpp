/*
 * Builds an object key from a component name by putting a fixed prefix before its slug.
 */
#include "features/environment/software/presentation/pages/parts/software_page_actions.h"

#include "core/debug/mcp_debug_keys.h"

namespace tolvane {

QString environmentSoftwareItemKey(const QString& name)
{
    return QStringLiteral("environment_software_item_") + MCPDebugKeys::_slug(name);
}

} // namespace tolvane
