#pragma once

// The message list joined to the app's providers: the current thread's messages, generation, the
// current project, the clipboard and feedback, the interrupted-watch recovery and quick prompts.
// The way to a run workspace out of sight goes through the page's opener.
// Regenerate, rate and fork stay open for the page to fill (`bubbleSeams`), and so do the views
// of other areas; the text goes through `markdown`.
//
//   ChatMessageList* list = createChatMessageList(scope, seams);    // the scope outlives the list

#include "features/chat/presentation/message/message_bubble_seams.h"

class QWidget;

namespace tolvane {

class ChatMessageList;
class ProviderContainer;

ChatMessageList* createChatMessageList(ProviderContainer& scope, MessageBubbleSeams bubbleSeams = {},
    QWidget* parent = nullptr);

}  // namespace tolvane
