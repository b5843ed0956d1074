/*
 * Supplies the default menu openers, all of them empty until the app overrides the provider.
 */
#include "features/conversation_tools/toolbar_menu/toolbar_menu_openers.h"

namespace tolvane {

const Provider<ToolbarMenuOpeners> toolbarMenuOpenersProvider{
    "toolbarMenuOpenersProvider", [](Ref&) { return ToolbarMenuOpeners{}; }};

} // namespace tolvane
