#pragma once

// One message of the conversation: the user's turn as a filled bubble on the right, an answer as
// a full-width section on the left closed by a thin line. Its blocks follow the message; a new
// version of the message rebuilds this bubble only, and only when it draws differently.
//
//   auto* bubble = new ChatMessageBubble(message, seams, environment, parent);
//   int height = bubble->measuredHeight(width);       // places the body for that width first
//   bubble->setMessage(streamedMessage);              // false when nothing visible changed

#include "features/chat/presentation/message/message_bubble_rules.h"
#include "features/chat/presentation/message/message_bubble_seams.h"

#include "core/widgets/layout/clear_layout.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace tolvane {

class MessageBubbleBody;


class ChatMessageBubble : public QWidget {
    Q_OBJECT
public:
    ChatMessageBubble(ChatMessage message, std::shared_ptr<const MessageBubbleSeams> seams,
        MessageBubbleEnvironment environment, QWidget* parent = nullptr);

    const ChatMessage& message() const { return message_; }
    // True when the bubble was rebuilt.
    bool setMessage(const ChatMessage& message);
    bool setEnvironment(const MessageBubbleEnvironment& environment);
    // Rebuilds with the theme in force.
    void rebuild();

    // The height at a width of the list, the body's width limits applied for it.
    int measuredHeight(int width);
    // The height its blocks ask for now at `width`, without placing the body again: a block that
    // grew by itself (a section opened) shows here first.
    int currentHeight(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    // Only the text of a bubble without actions changed, and its view takes new text.
    bool updateTextInPlace(const ChatMessage& message);
    void applyWidth(int width);

    ChatMessage message_;
    // The layout of `message_`, kept so that a streamed delta does not sanitize the previous text
    // again; none when `message_` changed without a rebuild.
    std::optional<MessageBubbleLayout> layout_;
    std::shared_ptr<const MessageBubbleSeams> seams_;
    MessageBubbleEnvironment environment_;
    MessageBubbleBody* body_ = nullptr;
    // The user's text: the filled bubble is as wide as it needs, up to its share of the width.
    QWidget* userText_ = nullptr;
    QWidget* textView_ = nullptr;
    int width_ = 0;
};

}  // namespace tolvane
