#pragma once

// The row of actions under a message: copy and fork for the user's turn; the token count, copy,
// regenerate, fork, like and dislike for an answer.

#include "features/chat/presentation/message/message_bubble_seams.h"

#include <QWidget>

#include <memory>

namespace tolvane {

class MessageActionRow : public QWidget {
    Q_OBJECT
public:
    MessageActionRow(const ChatMessage& message, const QString& visibleText,
        std::shared_ptr<const MessageBubbleSeams> seams, const MessageBubbleEnvironment& environment,
        QWidget* parent = nullptr);

private:
    void buildUserRow(const ChatMessage& message, const QString& visibleText, const MessageBubbleEnvironment& environment);
    void buildAssistantRow(const ChatMessage& message, const QString& visibleText,
        const MessageBubbleEnvironment& environment);
    QWidget* copyButton(const QString& visibleText, const QColor& color);
    // None while a run generates or without a message id.
    QWidget* forkButton(const ChatMessage& message, const MessageBubbleEnvironment& environment, const QColor& color);

    std::shared_ptr<const MessageBubbleSeams> seams_;
};

}  // namespace tolvane
