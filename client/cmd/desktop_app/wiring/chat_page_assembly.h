#pragma once

// The chat page as the app shows it: the page's areas joined to the views built so far — the task
// sidebar, the message list with its markdown, references and web results, and the composer. The
// run workspace keeps its placeholder until its views exist.
//
//   registerChatScreen(scope, productionChatPageParts());

#include "features/chat/presentation/page/chat_page_parts.h"

namespace tolvane {

ChatPageParts productionChatPageParts();

}  // namespace tolvane
