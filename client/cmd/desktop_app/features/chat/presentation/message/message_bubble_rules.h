#pragma once

// What a message's bubble shows, decided from the message alone: which blocks stand in it, the
// token count, whether regenerate is offered and what a press on like or dislike sets. The bubble
// widget only draws these answers, so they are tested without a window.
//
//   MessageBubbleLayout layout = MessageBubbleLayout::of(message);
//   if (layout.errorBlock) ...

#include "features/chat/state/chat_message.h"

#include <QString>

#include <optional>

namespace tolvane {

// What a live answer waits for from the user, if anything.
enum class MessageWait { none, approval, userInput };

struct MessageBubbleLayout {
    QString visibleText;    // the sanitized content
    bool user = false;
    bool nativeAudio = false;
    bool userText = false;
    bool references = false;
    bool webResults = false;
    bool fileChanges = false;
    bool errorBlock = false;
    bool cancellation = false;
    MessageWait waiting = MessageWait::none;
    bool answerText = false;
    bool userActions = false;
    bool assistantActions = false;

    static MessageBubbleLayout of(const ChatMessage& message);
    // The same blocks, whatever their text.
    bool sameBlocks(const MessageBubbleLayout& other) const;
};

// The key that keeps a bubble's identity while its message is rewritten by streaming.
QString messageBubbleKey(const ChatMessage& message);

// Whether two versions of a message draw the same bubble (only the fields a bubble reads).
bool sameBubbleContent(const ChatMessage& a, const ChatMessage& b);

// Usage's total when present, else prompt plus completion; shown only from 1 up.
int messageTokenCount(const ChatMessage& message);
bool canRegenerate(const ChatMessage& message);
// Pressing like on a liked message clears the rating; likewise dislike.
int ratingAfterLike(std::optional<int> rating);
int ratingAfterDislike(std::optional<int> rating);

QString cancellationReasonText(RunCancellationReason reason);
// The status line of an answer that waits; empty for `none`.
QString waitingStatusText(MessageWait waiting);

}  // namespace tolvane
