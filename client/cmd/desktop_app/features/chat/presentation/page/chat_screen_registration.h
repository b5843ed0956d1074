#pragma once

// Puts the chat page behind the router's "LLMChatPage" screen, its prompt taken from the route.

#include "features/chat/presentation/page/chat_page_parts.h"

namespace tolvane {

class ProviderContainer;

// `scope` must outlive every chat page built.
void registerChatScreen(ProviderContainer& scope, ChatPageParts parts = defaultChatPageParts());

} // namespace tolvane
