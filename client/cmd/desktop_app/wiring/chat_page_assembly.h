#pragma once

// The chat page as the app shows it: the page's areas joined to the views of other areas — the task
// sidebar, the message list with its markdown, references and web results, the composer with its
// skills and tools, the toolbar's menu, files and settings buttons, the run workspace, and the
// goal, tools and run health the run workspace gives the conversation.
//
//   registerChatScreen(scope, productionChatPageParts());

#include "features/chat/presentation/page/chat_page_parts.h"

namespace tolvane {

ChatPageParts productionChatPageParts();

}  // namespace tolvane
