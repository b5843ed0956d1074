/*
 * Supplies default services whose pickers are both empty functions, so callers must test them
 * before calling.
 */
#include "features/conversation_tools/context_bar/context_bar_services.h"

namespace tolvane {

ContextBarServices defaultContextBarServices()
{
    return {};
}

const Provider<ContextBarServices> contextBarServicesProvider{
    "contextBarServicesProvider", [](Ref&) { return defaultContextBarServices(); }};

} // namespace tolvane
