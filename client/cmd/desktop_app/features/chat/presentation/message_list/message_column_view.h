#pragma once

// The virtualised column of message bubbles. Bubbles are live widgets (buttons, selectable text,
// the markdown view) of differing heights, so neither a painting delegate nor a QListView with an
// index widget per row fits: this area keeps one height per row (measured once a row was seen,
// estimated before), and holds bubbles only for the rows in and near the viewport. A new list
// updates the bubbles on screen whose message changed and nothing else.
//
// It shows the newest rows of the conversation first and pages older ones in, a page at a time,
// when the user reaches the top, so its work per streamed delta stays bounded on long threads.
//
//   auto* column = new MessageColumnView(seams);
//   column->setMessages(list.state().value());      // on every publication of the list
//   connect(column, &MessageColumnView::jumpButtonWanted, button, &QWidget::setVisible);

#include "features/chat/presentation/message/message_bubble_seams.h"
#include "features/chat/presentation/message_list/auto_follow.h"
#include "features/chat/state/message_list_notifier.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QVector>

#include <memory>

namespace tolvane {

class ChatMessageBubble;

class MessageColumnView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Rows of history shown at first and added per page.
    static constexpr int pageSize = 50;
    // The height assumed for a row not yet measured.
    static constexpr int estimatedRowHeight = 96;

    explicit MessageColumnView(std::shared_ptr<const MessageBubbleSeams> seams, QWidget* parent = nullptr);

    void setMessages(MessageListValue messages);
    void setEnvironment(const MessageBubbleEnvironment& environment);
    // A conversation starts over: newest page, following the bottom.
    void reset();
    void jumpToBottomAndFollow();

    const AutoFollow& follow() const { return follow_; }
    int distanceToBottom() const;
    // Rows of the list not yet paged in.
    int hiddenHistoryRows() const { return windowStart_; }
    QList<ChatMessageBubble*> bubbles() const { return live_.values(); }
    ChatMessageBubble* bubbleFor(const QString& key) const { return live_.value(key); }

signals:
    void jumpButtonWanted(bool shown);
    // Older rows were shown because the user reached the top.
    void historyPaged(int shownRows);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int rowCount() const;
    const ChatMessage& row(int index) const;
    enum class Placement { followingTheBottom, whereTheUserScrolled };
    void relayout(Placement placement = Placement::followingTheBottom);
    Placement placementKeepingTheUsersPlace() const;
    bool nearBottom() const;
    void onValueChanged(int value);
    void rememberAnchor();
    void pageInHistory();
    void announceJumpButton();
    ChatMessageBubble* ensureBubble(int index);

    std::shared_ptr<const MessageBubbleSeams> seams_;
    MessageBubbleEnvironment environment_;
    MessageListValue messages_;
    QString firstKey_;
    int windowStart_ = 0;
    QVector<int> heights_;
    QVector<int> offsets_;
    // The last measured height of a row and the width it was measured at; at another width it
    // stands as the row's estimate until the row is seen again.
    QHash<QString, QPair<int, int>> measured_;
    QHash<QString, ChatMessageBubble*> live_;
    AutoFollow follow_;
    // The row at the top of the viewport and how far into it, kept while not following.
    QString anchorKey_;
    int anchorDelta_ = 0;
    bool inLayout_ = false;
    bool jumpShown_ = false;
};

}  // namespace tolvane
