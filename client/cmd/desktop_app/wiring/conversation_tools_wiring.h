#pragma once

// The conversation tools joined to the pages and dialogs of other areas: what the thread menu
// opens, and the composer's context bar and attachment processing panel.
//
//   overrides.push_back(toolbarMenuOpenersOverride());
//   installConversationTools(services, scope);      // before the composer is built

#include "core/state/provider.h"

namespace tolvane {

class ProviderContainer;
struct ComposerServices;

Override toolbarMenuOpenersOverride();
// `scope` must outlive the composers built with `services`.
void installConversationTools(ComposerServices& services, ProviderContainer& scope);

} // namespace tolvane
