/*
 * Shows one chat message as a column of blocks inside body_. setMessage takes the cheapest path
 * that fits: store the message, replace the text in the present view, or build again. build
 * empties the outer row, makes a fresh body and adds the blocks that MessageBubbleLayout asks for,
 * several of them through the factories in seams_. applyWidth then limits the body and remembers
 * the width, so that a rebuilt body gets the same limit.
 */
#include "features/chat/presentation/message/chat_message_bubble.h"
#include "core/theme/color_lerp.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/chat/presentation/message/message_action_row.h"
#include "features/chat/presentation/message/message_bubble_body.h"
#include "features/chat/presentation/message/message_bubble_rules.h"
#include "features/chat/presentation/message/message_cancellation_block.h"
#include "features/chat/presentation/message/message_error_block.h"
#include "features/chat/presentation/message/message_waiting_block.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace tolvane {

namespace {
constexpr int kCompactWidth = 600;
constexpr double kUserShareCompact = 0.92;
constexpr double kUserShareWide = 0.78;
constexpr int kAssistantMaxWidth = 920;
constexpr int kBlockGap = 8;
constexpr int kUserActionsGap = 6;
constexpr int kOuterHorizontal = 16;
constexpr int kOuterVertical = 8;
constexpr int kUserPadding = 12;
constexpr double kDividerOpacity = 0.5;
}  // namespace

ChatMessageBubble::ChatMessageBubble(ChatMessage message, std::shared_ptr<const MessageBubbleSeams> seams,
    MessageBubbleEnvironment environment, QWidget* parent)
    : QWidget(parent), message_(std::move(message)), seams_(std::move(seams)), environment_(std::move(environment))
{
    setObjectName(QStringLiteral("chat_message_bubble"));
    rowLayout(this, {kOuterHorizontal, kOuterVertical, kOuterHorizontal, kOuterVertical}, 0);
    build();
}

bool ChatMessageBubble::setMessage(const ChatMessage& message)
{
    // Nothing visible differs, so the widgets stay, but the message is still replaced to keep its
    // other fields current. The stored layout came from the old message and is dropped;
    // updateTextInPlace works it out again when needed.
    if (sameBubbleContent(message_, message)) {
        message_ = message;
        layout_.reset();
        return false;
    }
    if (!updateTextInPlace(message)) {
        message_ = message;
        build();
    }
    return true;
}

bool ChatMessageBubble::updateTextInPlace(const ChatMessage& message)
{
    // The view must declare a "markdown" property, because setProperty with an undeclared name
    // would merely add a dynamic one and leave the shown text alone. Putting the new content into
    // a copy of the old message then shows whether anything besides the content differs.
    if (!textView_ || textView_->metaObject()->indexOfProperty("markdown") < 0
        || !sameBubbleContent(message_.copyWith({.content = message.content}), message)) {
        return false;
    }
    const MessageBubbleLayout after = MessageBubbleLayout::of(message);
    // Must come before message_ is replaced, since the comparison needs the layout of what is
    // shown now.
    if (!layout_) {
        layout_ = MessageBubbleLayout::of(message_);
    }
    // An action row receives the visible text when it is made, so a message with one is built
    // again instead of leaving the row with the old text. A change in the set of blocks also needs
    // new widgets.
    if (after.userActions || after.assistantActions || !after.sameBlocks(*layout_)) {
        return false;
    }
    textView_->setProperty("markdown", after.visibleText);
    message_ = message;
    layout_ = after;
    return true;
}

bool ChatMessageBubble::setEnvironment(const MessageBubbleEnvironment& environment)
{
    if (environment_ == environment) {
        return false;
    }
    environment_ = environment;
    build();
    return true;
}

void ChatMessageBubble::rebuild()
{
    build();
}

void ChatMessageBubble::build()
{
    // The cast relies on the constructor having installed a horizontal row before the first build.
    auto* outer = static_cast<QHBoxLayout*>(layout());
    clearLayout(outer);
    layout_ = MessageBubbleLayout::of(message_);
    const MessageBubbleLayout& blocks = *layout_;
    const ThemeData& theme = themeOf(this);
    setProperty("messageRole", blocks.user ? QStringLiteral("user") : QStringLiteral("assistant"));

    // Both pointers refer to widgets of the body just cleared away, and a message without text
    // sets neither again.
    userText_ = nullptr;
    textView_ = nullptr;
    // Parented at once, so its blocks read the theme of the window they will show in.
    body_ = new MessageBubbleBody(this);
    body_->setFill(blocks.user ? theme.colorScheme.primary : QColor());
    auto* column = new QVBoxLayout(body_);
    const int padding = blocks.user ? kUserPadding : 0;
    // The user bubble has 12 on three sides but 6 at the bottom; the assistant's has no padding.
    column->setContentsMargins(padding, padding, padding, blocks.user ? kUserActionsGap : 0);
    column->setSpacing(0);
    // Blocks stand in this order: notices and sources above the answer, actions last.
    if (blocks.nativeAudio && seams_->nativeAudio) {
        if (QWidget* audio = seams_->nativeAudio(message_, blocks.visibleText.trimmed().isEmpty(), body_)) {
            column->addWidget(audio);
        }
    }
    if (blocks.userText) {
        // The markdown factory is called without a test, unlike the optional ones for audio,
        // references, web results and file changes, so seams_ must provide it.
        QWidget* text = seams_->markdown(message_, blocks.visibleText, body_);
        if (auto* label = qobject_cast<QLabel*>(text)) {
            setLabelColor(label, theme.colorScheme.onPrimary);
        }
        column->addWidget(text);
        userText_ = text;
        textView_ = text;
    }
    // A factory may return null for a block it has nothing to show for; then the gap is left out
    // too.
    const auto addBlock = [&](QWidget* block, int gap) {
        if (!block) {
            return;
        }
        column->addSpacing(gap);
        column->addWidget(block);
    };
    if (blocks.references && seams_->references) {
        addBlock(seams_->references(message_, body_), kBlockGap);
    }
    if (blocks.webResults && seams_->webResults) {
        addBlock(seams_->webResults(message_, body_), kBlockGap);
    }
    if (blocks.fileChanges && seams_->fileChanges && !environment_.projectId.isEmpty()) {
        addBlock(seams_->fileChanges(message_, environment_.projectId, body_), kBlockGap);
    }
    if (blocks.errorBlock) {
        // The gap falls away when this would be the first thing in the column, so the body does
        // not start with empty space.
        addBlock(new MessageErrorBlock(message_, seams_, body_), column->count() > 0 ? kBlockGap : 0);
    }
    if (blocks.cancellation) {
        addBlock(new MessageCancellationBlock(*message_.cancellation, body_), column->count() > 0 ? kBlockGap : 0);
    }
    if (blocks.answerText) {
        textView_ = seams_->markdown(message_, blocks.visibleText, body_);
        addBlock(textView_, kBlockGap);
    }
    // Where the run stands now, under what it has written so far.
    if (blocks.waiting != MessageWait::none) {
        addBlock(new MessageWaitingBlock(blocks.waiting, seams_, environment_, body_), column->count() > 0 ? kBlockGap : 0);
    }
    if (blocks.userActions) {
        addBlock(new MessageActionRow(message_, blocks.visibleText, seams_, environment_, body_), kUserActionsGap);
    }
    if (blocks.assistantActions) {
        addBlock(new MessageActionRow(message_, blocks.visibleText, seams_, environment_, body_), kBlockGap);
    }

    // The leading stretch pushes the user bubble to the far end of the row. The assistant body
    // takes the row itself, and the trailing spacer gets what remains once the body reaches its
    // maximum width.
    if (blocks.user) {
        outer->addStretch(1);
        outer->addWidget(body_);
    } else {
        outer->addWidget(body_, 1);
        outer->addStretch(0);
    }
    // A new child of a shown bubble stays hidden, and out of the layout's measure, until shown.
    body_->show();
    // Until a first measurement the width is unknown and nothing is applied. Later builds need
    // this, as the new body starts without a limit.
    if (width_ > 0) {
        applyWidth(width_);
    }
    update();
}

void ChatMessageBubble::applyWidth(int width)
{
    width_ = width;
    // The floor of 1 keeps the limit positive when the width is no more than the two side margins,
    // 32 together.
    const int available = std::max(1, width - 2 * kOuterHorizontal);
    const bool user = message_.role == MessageRole::user;
    if (user) {
        // The share is chosen by the full width but taken from the available one: 500 leaves 468,
        // and 0.92 of it is 430; 1000 leaves 968, and 0.78 of it is 755.
        const double share = width < kCompactWidth ? kUserShareCompact : kUserShareWide;
        const int limit = std::max(1, int(available * share));
        int natural = 0;
        for (int i = 0; i < body_->layout()->count(); ++i) {
            // Spacing items have no widget and are skipped. The user text is left out because it
            // is measured separately below.
            if (QWidget* block = body_->layout()->itemAt(i)->widget(); block && block != userText_) {
                natural = std::max(natural, block->sizeHint().width());
            }
        }
        if (auto* label = qobject_cast<QLabel*>(userText_)) {
            // The huge rectangle and the absence of a wrap flag measure the text with its own line
            // breaks alone. Text 200 wide gives 202 here and a body of 202 + 24 = 226, unless the
            // limit is smaller.
            const QRect bounds = label->fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextExpandTabs,
                label->text());
            natural = std::max(natural, bounds.width() + 2);
        } else if (userText_) {
            natural = std::max(natural, userText_->sizeHint().width());
        }
        body_->setFixedWidth(std::min(limit, natural + 2 * kUserPadding));
    } else {
        // A width of 1000 leaves 968 and is capped at 920; a width of 700 gives 668.
        body_->setMaximumWidth(std::min(available, kAssistantMaxWidth));
    }
}

int ChatMessageBubble::measuredHeight(int width)
{
    // The width has to be applied first, since wrapping decides the height; invalidating then
    // drops sizes the layout cached for the earlier width. Unlike currentHeight, this changes the
    // bubble.
    applyWidth(width);
    layout()->invalidate();
    return currentHeight(width);
}

int ChatMessageBubble::currentHeight(int width) const
{
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalSizeHint().height();
    // The height never falls below the layout's minimum, even when the height for this width comes
    // out smaller.
    return std::max(height, layout()->totalMinimumSize().height());
}

void ChatMessageBubble::paintEvent(QPaintEvent*)
{
    if (message_.role == MessageRole::user) {
        return;
    }
    QColor divider = themeOf(this).colorScheme.outlineVariant;
    divider = scaledAlpha(divider, kDividerOpacity);
    QPainter painter(this);
    // The divider fills the bottom pixel row across the whole bubble, outer margins included.
    painter.fillRect(QRect(0, height() - 1, width(), 1), divider);
}

}  // namespace tolvane
