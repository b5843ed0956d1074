#pragma once

// The conversation's messages between the toolbar and the composer: a skeleton while they load,
// the failure with a retry, the empty state with quick prompts, or the column of bubbles with a
// button that jumps back to a streaming answer.
//
//   auto* list = new ChatMessageList(seams);
//   list->setSource(&container.read(messageListProvider));   // follows its changes
//   list->setEnvironment({.generating = true, .projectId = id});

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "features/chat/presentation/message/message_bubble_seams.h"
#include "features/chat/state/message_list_notifier.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;
class QToolButton;

namespace tolvane {

class ChatMessageSkeleton;
class MessageColumnView;
class MessageListEmptyView;
class MessageListFailureView;

using MessageListSource = Notifier<AsyncValue<MessageListValue>>;

struct ChatMessageListSeams {
    MessageBubbleSeams bubble;
    // Loads the thread's messages again after a failed load.
    std::function<void()> retryLoad;
    // Sends a quick prompt's text as the user's turn.
    std::function<void(const QString& prompt)> sendQuickPrompt;
};

class ChatMessageList : public QWidget {
    Q_OBJECT
public:
    explicit ChatMessageList(ChatMessageListSeams seams, QWidget* parent = nullptr);

    // The list's state holder; a new one (after a reload) replaces the old.
    void setSource(const MessageListSource* source);
    void showValue(const AsyncValue<MessageListValue>& value);
    void setEnvironment(const MessageBubbleEnvironment& environment);

    MessageColumnView* column() const { return column_; }
    QWidget* currentView() const;
    QToolButton* jumpButton() const { return jump_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeJumpButton();

    QPointer<const MessageListSource> source_;
    QMetaObject::Connection sourceConnection_;
    const QList<ChatMessage>* shownList_ = nullptr;
    QStackedLayout* stack_;
    ChatMessageSkeleton* skeleton_;
    MessageListFailureView* failure_;
    MessageListEmptyView* empty_;
    MessageColumnView* column_;
    QToolButton* jump_;
};

}  // namespace tolvane
