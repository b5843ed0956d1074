#pragma once

// Folds one stream event of a run into the assistant message that stands for its answer. Pure
// apart from the session state it updates; it never fails on a well-formed event.
//
//   StreamEventHandler handler(sanitizer);
//   StreamSessionState session;
//   answer = handler.handleEvent(event, answer, session);

#include "features/chat/domain/stream_event.h"
#include "features/chat/state/chat_message.h"
#include "features/chat/state/stream_session_state.h"
#include "features/chat/state/visible_content_filter.h"

namespace tolvane {

class StreamEventHandler {
public:
    explicit StreamEventHandler(VisibleContentFilter visibleContent = {});

    ChatMessage handleEvent(const StreamEvent& event, const ChatMessage& message, StreamSessionState& state) const;

private:
    ChatMessage merge(const StreamEvent& event, const ChatMessage& message, StreamSessionState& state) const;
    ChatMessage complete(const StreamEvent& event, const ChatMessage& message, StreamSessionState& state) const;
    ChatMessage toolPhase(const StreamEvent& event, const ChatMessage& message, StreamSessionState& state) const;
    QString visible(const QString& text) const;

    VisibleContentFilter visibleContent_;
};

} // namespace tolvane
