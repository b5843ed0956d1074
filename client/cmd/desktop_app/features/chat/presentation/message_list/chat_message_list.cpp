/*
 * Switches a stack of four views by the state of an observed source and floats a jump button above
 * them. Source changes and direct calls both go through showValue, which picks the view, records
 * the list on show and resets the column whenever another view takes over. The column reports when
 * the button is wanted; this class also requires that the column be the current view, and keeps
 * the button in the corner.
 */
#include "features/chat/presentation/message_list/chat_message_list.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "features/chat/presentation/message_list/chat_message_skeleton.h"
#include "features/chat/presentation/message_list/load_error_text.h"
#include "features/chat/presentation/message_list/message_column_view.h"
#include "features/chat/presentation/message_list/message_list_empty_view.h"
#include "features/chat/presentation/message_list/message_list_failure_view.h"

#include <QStackedLayout>
#include <QToolButton>

namespace tolvane {

namespace {
constexpr int kJumpInset = 16;
constexpr int kJumpGlyph = 20;
}  // namespace

ChatMessageList::ChatMessageList(ChatMessageListSeams seams, QWidget* parent)
    : QWidget(parent), stack_(new QStackedLayout(this)), skeleton_(new ChatMessageSkeleton),
      failure_(new MessageListFailureView(std::move(seams.retryLoad))),
      empty_(new MessageListEmptyView(std::move(seams.sendQuickPrompt))),
      column_(new MessageColumnView(std::make_shared<const MessageBubbleSeams>(std::move(seams.bubble)))),
      jump_(appIconButton(IconButtonVariant::tonal, QStringLiteral("arrow_downward"),
          tolvane::tr(QStringLiteral("chat.action.scroll_to_bottom"), QStringLiteral("回到底部")),
          QStringLiteral("chat_scroll_to_bottom"), this))
{
    setObjectName(QStringLiteral("chat_message_list"));
    stack_->setContentsMargins(0, 0, 0, 0);
    // Adding the views makes them children of this widget. The jump button is a child too but
    // stays out of the stack, so it can overlap the current view.
    stack_->addWidget(skeleton_);
    stack_->addWidget(failure_);
    stack_->addWidget(empty_);
    stack_->addWidget(column_);
    QFont glyph = jump_->font();
    glyph.setPixelSize(kJumpGlyph);
    jump_->setFont(glyph);
    jump_->hide();
    connect(jump_, &QToolButton::clicked, column_, &MessageColumnView::jumpToBottomAndFollow);
    connect(column_, &MessageColumnView::jumpButtonWanted, this, [this](bool shown) {
        jump_->setVisible(shown && stack_->currentWidget() == column_);
        jump_->raise();
        placeJumpButton();
    });
}

void ChatMessageList::setSource(const MessageListSource* source)
{
    // Passing the same source again keeps the one connection and only shows its value anew. A null
    // source disconnects and leaves the last view standing.
    if (source != source_) {
        QObject::disconnect(sourceConnection_);
        source_ = source;
        if (source) {
            sourceConnection_ = connect(source, &NotifierBase::changed, this, [this] {
                // The QPointer turns null if the source is destroyed.
                if (source_) {
                    showValue(source_->state());
                }
            });
        }
    }
    if (source) {
        showValue(source->state());
    }
}

void ChatMessageList::showValue(const AsyncValue<MessageListValue>& value)
{
    // A reload that keeps its previous list goes on showing that list.
    const MessageListValue* data = value.valueOrNull();
    // Errors are tested first, so the failure view wins even if an earlier list is still at hand.
    if (value.hasError()) {
        // Forgetting the list makes the same one count as new after the error, so the column that
        // is reset here gets filled again.
        shownList_ = nullptr;
        column_->reset();
        failure_->setErrorText(shortLoadErrorText(value.error()));
        stack_->setCurrentWidget(failure_);
    } else if (!data || !*data) {
        shownList_ = nullptr;
        column_->reset();
        stack_->setCurrentWidget(skeleton_);
    } else if ((*data)->isEmpty()) {
        shownList_ = data->get();
        column_->reset();
        stack_->setCurrentWidget(empty_);
    } else if (data->get() != shownList_) {
        // Lists are compared by address: the same object again leaves the column untouched, so
        // changed messages must arrive in a new list. The pointer is only compared, not read
        // through.
        shownList_ = data->get();
        // The column becomes current first, so a jumpButtonWanted sent while the messages are set
        // passes the handler's check.
        stack_->setCurrentWidget(column_);
        column_->setMessages(*data);
    }
    // Worked out again after every value, since a change of view alone can make the button wrong.
    jump_->setVisible(stack_->currentWidget() == column_ && column_->follow().showsJumpButton());
    jump_->raise();
}

void ChatMessageList::setEnvironment(const MessageBubbleEnvironment& environment)
{
    column_->setEnvironment(environment);
}

QWidget* ChatMessageList::currentView() const
{
    return stack_->currentWidget();
}

void ChatMessageList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeJumpButton();
}

void ChatMessageList::placeJumpButton()
{
    // Keeps the button 16 from the right and bottom edges: a 40-pixel button in a 600 by 400 list
    // goes to 544, 344.
    jump_->move(width() - kJumpInset - jump_->width(), height() - kJumpInset - jump_->height());
}

}  // namespace tolvane
