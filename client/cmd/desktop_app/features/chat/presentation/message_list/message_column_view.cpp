/*
 * Turns a message list into positioned bubble widgets. New messages, a new environment, a resize,
 * a theme change and scrolling all end in relayout(), which sums row heights into offsets, picks
 * the scroll value from follow_ or the anchor, builds the bubbles in reach and retires the rest.
 * live_ and measured_ are keyed by messageBubbleKey() and so survive a shift of the rows, while
 * heights_ and offsets_ go by row index and are refilled by each layout. inLayout_ keeps the
 * layout's own scroll bar changes from being taken for the user's.
 */
#include "features/chat/presentation/message_list/message_column_view.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/chat/presentation/message/chat_message_bubble.h"
#include "features/chat/presentation/message/message_bubble_rules.h"

#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace tolvane {

namespace {
constexpr int kSingleStep = 40;
// Rows are built this far (a fraction of the viewport) above and below it, so a short scroll finds
// them ready.
constexpr double kOverscan = 0.5;
// Measuring a row can move the offsets and so bring other rows into reach, which asks for another
// pass; the cap bounds that work.
constexpr int kMaxLayoutPasses = 4;
}  // namespace

MessageColumnView::MessageColumnView(std::shared_ptr<const MessageBubbleSeams> seams, QWidget* parent)
    : QAbstractScrollArea(parent), seams_(std::move(seams))
{
    setObjectName(QStringLiteral("llm-chat-message-list"));
    // A stop of the keyboard only while the messages overflow with no control among them to
    // reach them by; named, so that a screen reader says what it scrolls.
    followContentForTabStop(this);
    setAccessibleName(tolvane::tr(QStringLiteral("llm.chat.message_list"), QStringLiteral("对话消息")));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; }"));
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(kSingleStep);
    connect(bar, &QScrollBar::sliderPressed, this, [this] { follow_.userScrollStarted(); });
    connect(bar, &QScrollBar::sliderReleased, this, [this] {
        follow_.scrollEnded(distanceToBottom());
        announceJumpButton();
    });
    // Wheel, keys and the bar's arrows: the position already moved, the value not yet.
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int) {
        // distanceToBottom() reads value() and would still give the distance before this step.
        const int distance = std::max(0, bar->maximum() - bar->sliderPosition());
        // Without a held slider one action is a whole scroll, so start, move and end are reported
        // together. During a drag the press and release handlers report the start and the end.
        if (!bar->isSliderDown()) {
            follow_.userScrollStarted();
            follow_.userScrolled(distance);
            follow_.scrollEnded(distance);
        } else {
            follow_.userScrolled(distance);
        }
        announceJumpButton();
    });
    connect(bar, &QScrollBar::valueChanged, this, &MessageColumnView::onValueChanged);
    // Bubbles take their colours when built: a new theme rebuilds the few on screen.
    watchTheme(this, [this] {
        for (ChatMessageBubble* bubble : std::as_const(live_)) {
            bubble->rebuild();
        }
        // Heights measured before the rebuild may no longer hold; rows out of sight fall back to
        // the estimate until they are seen again.
        measured_.clear();
        relayout(placementKeepingTheUsersPlace());
    });
}

int MessageColumnView::rowCount() const
{
    return messages_ ? int(messages_->size()) - windowStart_ : 0;
}

// `index` counts from the window, not from the list, and must lie in 0 to rowCount() - 1. With 120
// messages and windowStart_ at 70 there are 50 rows, and row 0 is message 70.
const ChatMessage& MessageColumnView::row(int index) const
{
    return messages_->at(windowStart_ + index);
}

// The key of the first message stands for the conversation: while it stays the same, the window,
// the anchor and the follow state carry over. Bubbles still in the list are updated in place, and
// those whose message is gone are retired.
void MessageColumnView::setMessages(MessageListValue messages)
{
    const QString first = messages && !messages->isEmpty() ? messageBubbleKey(messages->first()) : QString();
    const bool anotherConversation = !messages_ || first != firstKey_;
    // Read before the list is swapped and laid out, while the bar still describes the old one.
    const bool wasNearBottom = anotherConversation || nearBottom();
    if (anotherConversation) {
        // Another conversation: its newest page, followed from the bottom.
        windowStart_ = messages ? std::max(0, int(messages->size()) - pageSize) : 0;
        follow_.reset();
        anchorKey_.clear();
        anchorDelta_ = 0;
    }
    firstKey_ = first;
    messages_ = std::move(messages);
    // The same conversation may come back shorter than the window's start; without this rowCount()
    // would turn negative.
    windowStart_ = std::min(windowStart_, messages_ ? int(messages_->size()) : 0);

    QHash<QString, int> index;
    index.reserve(live_.size() * 2);
    if (!live_.isEmpty()) {
        for (int i = 0; i < rowCount(); ++i) {
            const QString key = messageBubbleKey(row(i));
            if (live_.contains(key)) {
                index.insert(key, i);
            }
        }
    }
    const int width = viewport()->width();
    for (auto it = live_.begin(); it != live_.end();) {
        const int at = index.value(it.key(), -1);
        if (at < 0) {
            retireWidget(it.value());
            it = live_.erase(it);
            continue;
        }
        // A true result marks a bubble whose height must be taken again; the others keep their
        // stored height.
        if (it.value()->setMessage(row(at))) {
            measured_.insert(it.key(), {width, it.value()->measuredHeight(width)});
        }
        ++it;
    }

    const bool streaming = rowCount() > 0 && row(rowCount() - 1).isStreaming;
    follow_.listChanged(streaming, wasNearBottom);
    relayout();
    announceJumpButton();
}

void MessageColumnView::setEnvironment(const MessageBubbleEnvironment& environment)
{
    if (environment_ == environment) {
        return;
    }
    // Stored before the layout, because ensureBubble() hands it to the bubbles built there; the
    // loop reaches just the live ones.
    environment_ = environment;
    const int width = viewport()->width();
    for (auto it = live_.begin(); it != live_.end(); ++it) {
        if (it.value()->setEnvironment(environment)) {
            measured_.insert(it.key(), {width, it.value()->measuredHeight(width)});
        }
    }
    relayout();
}

void MessageColumnView::reset()
{
    for (ChatMessageBubble* bubble : std::as_const(live_)) {
        retireWidget(bubble);
    }
    live_.clear();
    measured_.clear();
    messages_.reset();
    firstKey_.clear();
    windowStart_ = 0;
    anchorKey_.clear();
    anchorDelta_ = 0;
    follow_.reset();
    relayout();
    announceJumpButton();
}

void MessageColumnView::jumpToBottomAndFollow()
{
    follow_.jumpRequested();
    relayout();
    announceJumpButton();
}

int MessageColumnView::distanceToBottom() const
{
    const QScrollBar* bar = verticalScrollBar();
    return std::max(0, bar->maximum() - bar->value());
}

// With no list, or nothing to scroll, the view counts as at the bottom, so a short conversation is
// followed once it outgrows the viewport.
bool MessageColumnView::nearBottom() const
{
    const QScrollBar* bar = verticalScrollBar();
    if (!messages_ || bar->maximum() <= bar->minimum()) {
        return true;
    }
    return distanceToBottom() < AutoFollow::nearBottomDistance;
}

bool MessageColumnView::eventFilter(QObject* watched, QEvent* event)
{
    // A block that changes its own size (web results opened) asks its bubble for a new layout; the
    // row follows it. Measuring asks for a layout too, so only a real change measures again.
    if (event->type() == QEvent::LayoutRequest && !inLayout_) {
        if (auto* bubble = qobject_cast<ChatMessageBubble*>(watched)) {
            const QString key = messageBubbleKey(bubble->message());
            const int width = viewport()->width();
            // The default width of -1 matches no viewport, so a row not yet measured is left to
            // relayout(). The check against live_ drops requests from a bubble that has already
            // been retired.
            const auto known = measured_.value(key, {-1, 0});
            if (live_.value(key) == bubble && known.first == width && bubble->currentHeight(width) != known.second) {
                measured_.insert(key, {width, bubble->measuredHeight(width)});
                relayout(placementKeepingTheUsersPlace());
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Returns the live bubble of a row or builds one as a child of the viewport. A new bubble has no
// place yet: relayout() measures, positions and shows it.
ChatMessageBubble* MessageColumnView::ensureBubble(int index)
{
    const ChatMessage& message = row(index);
    const QString key = messageBubbleKey(message);
    if (ChatMessageBubble* bubble = live_.value(key)) {
        return bubble;
    }
    auto* bubble = new ChatMessageBubble(message, seams_, environment_, viewport());
    bubble->installEventFilter(this);
    live_.insert(key, bubble);
    return bubble;
}

void MessageColumnView::relayout(Placement placement)
{
    // The user's own scroll stands where it ended, also within reach of the bottom: following
    // brings the list down with the next change of the list, not at once (else every wheel notch
    // up near the bottom would be undone as it happens).
    const bool userMoved = placement == Placement::whereTheUserScrolled;
    if (inLayout_) {
        return;
    }
    int total = 0;
    {
        // While this is set, onValueChanged() ignores the signals that setRange() and setValue()
        // raise below, and eventFilter() ignores the layout requests that measuring causes.
        QScopedValueRollback guard(inLayout_, true);
        const int width = viewport()->width();
        const int height = viewport()->height();
        const int rows = rowCount();
        heights_.resize(rows);
        for (int i = 0; i < rows; ++i) {
            heights_[i] = measured_.value(messageBubbleKey(row(i)), {0, estimatedRowHeight}).second;
        }
        QScrollBar* bar = verticalScrollBar();
        const int overscan = int(height * kOverscan);
        int first = 0;
        int last = -1;
        for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
            offsets_.resize(rows + 1);
            offsets_[0] = 0;
            // Offsets are running sums with one entry more than there are rows: heights 96, 200
            // and 96 give 0, 96, 296 and 392. In a viewport 300 high the bar then ranges from 0 to
            // 92.
            for (int i = 0; i < rows; ++i) {
                offsets_[i + 1] = offsets_[i] + heights_[i];
            }
            total = offsets_[rows];
            bar->setRange(0, std::max(0, total - height));
            bar->setPageStep(std::max(1, height));
            int value = bar->value();
            if (follow_.following() && !userMoved) {
                value = bar->maximum();
            } else if (!anchorKey_.isEmpty()) {
                // Keeps the anchor row still on screen while heights above it change: if a row
                // above goes from the estimated 96 to a measured 200, the anchor's offset and the
                // scroll value both grow by 104.
                for (int i = 0; i < rows; ++i) {
                    if (messageBubbleKey(row(i)) == anchorKey_) {
                        value = offsets_[i] + anchorDelta_;
                        break;
                    }
                }
            }
            bar->setValue(std::clamp(value, 0, bar->maximum()));
            value = bar->value();

            const int top = value - overscan;
            const int bottom = value + height + overscan;
            // The last offset at or before `top` belongs to the row that covers it. Near the start
            // of the list `top` is negative and the result is -1, which the clamp makes 0.
            first = int(std::upper_bound(offsets_.begin(), offsets_.end(), top) - offsets_.begin()) - 1;
            first = std::clamp(first, 0, rows);
            last = first - 1;
            bool changed = false;
            for (int i = first; i < rows && offsets_[i] < bottom; ++i) {
                last = i;
                ChatMessageBubble* bubble = ensureBubble(i);
                const QString key = messageBubbleKey(row(i));
                auto known = measured_.value(key, {-1, 0});
                // A height taken at another width served as an estimate above, but a row in reach
                // needs the real one.
                if (known.first != width) {
                    known = {width, bubble->measuredHeight(width)};
                    measured_.insert(key, known);
                }
                if (known.second != heights_[i]) {
                    heights_[i] = known.second;
                    changed = true;
                }
            }
            if (!changed) {
                break;
            }
        }

        QSet<QString> shown;
        const int value = bar->value();
        for (int i = first; i <= last; ++i) {
            const QString key = messageBubbleKey(row(i));
            shown.insert(key);
            ChatMessageBubble* bubble = live_.value(key);
            bubble->setGeometry(0, offsets_[i] - value, width, heights_[i]);
            bubble->show();
        }
        // Bubbles out of reach go, but their heights stay in measured_, so the rows keep their
        // space.
        for (auto it = live_.begin(); it != live_.end();) {
            if (!shown.contains(it.key())) {
                retireWidget(it.value());
                it = live_.erase(it);
            } else {
                ++it;
            }
        }
        rememberAnchor();
    }
    // Older rows come in while the shown ones do not fill the viewport.
    if (windowStart_ > 0 && total <= viewport()->height()) {
        pageInHistory();
    }
}

// With offsets 0, 96, 296 and 392 and a scroll value of 120, the anchor is row 1 with a delta of
// 24. Offsets that do not match the current row count cannot name a row, so the anchor is cleared.
void MessageColumnView::rememberAnchor()
{
    const int value = verticalScrollBar()->value();
    const int rows = rowCount();
    if (rows == 0 || offsets_.size() != rows + 1) {
        anchorKey_.clear();
        anchorDelta_ = 0;
        return;
    }
    int at = int(std::upper_bound(offsets_.begin(), offsets_.end(), value) - offsets_.begin()) - 1;
    at = std::clamp(at, 0, rows - 1);
    anchorKey_ = messageBubbleKey(row(at));
    anchorDelta_ = value - offsets_[at];
}

void MessageColumnView::onValueChanged(int)
{
    if (inLayout_) {
        return;
    }
    const int distance = distanceToBottom();
    if (follow_.dragging()) {
        follow_.userScrolled(distance);
    } else {
        follow_.scrollEnded(distance);
    }
    // The anchor must take the new position before the layout, which would otherwise scroll back
    // to the old one.
    rememberAnchor();
    relayout(Placement::whereTheUserScrolled);
    if (verticalScrollBar()->value() == 0 && windowStart_ > 0) {
        pageInHistory();
    }
    announceJumpButton();
}

void MessageColumnView::pageInHistory()
{
    if (windowStart_ == 0) {
        return;
    }
    // The anchor is taken while the offsets still match the window; once windowStart_ moves, the
    // row is found again by its key. From a start of 70 the pages add 50 and then 20 rows.
    rememberAnchor();
    const int added = std::min(pageSize, windowStart_);
    windowStart_ -= added;
    relayout();
    emit historyPaged(added);
}

// Signals changes alone, so callers can run it after any step that may touch follow_.
void MessageColumnView::announceJumpButton()
{
    const bool shown = follow_.showsJumpButton();
    if (shown != jumpShown_) {
        jumpShown_ = shown;
        emit jumpButtonWanted(shown);
    }
}

void MessageColumnView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout(placementKeepingTheUsersPlace());
}

// Reads the bar as the last layout left it, so it has to be evaluated before relayout() sets a new
// range; callers pass it as the argument.
MessageColumnView::Placement MessageColumnView::placementKeepingTheUsersPlace() const
{
    // A row that grows by itself, a new width or a new theme is no change of the list: a list at
    // its bottom stays there, one the user moved up, even a little, stays where it is.
    return distanceToBottom() == 0 ? Placement::followingTheBottom : Placement::whereTheUserScrolled;
}

}  // namespace tolvane
