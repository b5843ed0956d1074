#pragma once

// The conversation tools joined to the pages and dialogs of other areas: what the thread menu
// opens, the composer's context bar with the skill and knowledge-base pickers, the attachment
// processing panel, and the MCP install plan review a skill dependency install asks for.
//
//   for (Override& o : conversationToolsOverrides()) overrides.push_back(std::move(o));
//   installConversationTools(services, scope);      // before the composer is built

#include "core/state/provider.h"

#include <vector>

namespace tolvane {

class ProviderContainer;
struct ComposerServices;

std::vector<Override> conversationToolsOverrides();
// `scope` must outlive the composers built with `services`.
void installConversationTools(ComposerServices& services, ProviderContainer& scope);

} // namespace tolvane
