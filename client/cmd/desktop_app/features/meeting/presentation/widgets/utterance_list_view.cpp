/*
 * Shows the transcript of the current meeting on one of four stacked pages: the list, loading
 * placeholders, a failure or an empty note. A change in utteranceListProvider leads to refresh(),
 * which picks the page and has the tiles matched to the items. The flag nearBottom_ says whether
 * the view follows the end: onScroll() sets it from the reader's position, and scrollToBottom()
 * and followEnd() obey it. While the animation in toEnd_ runs, onScroll() ignores the movement.
 * Coming near the top loads older utterances and then puts the reader back at the same rows.
 */
#include "features/meeting/presentation/widgets/utterance_list_view.h"

#include "features/meeting/data/services/meeting_grpc_service.h"
#include "features/meeting/state/meeting_providers.h"
#include "features/meeting/presentation/widgets/meeting_copy.h"
#include "features/meeting/presentation/widgets/utterance_tile.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/text/themed_text.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The layout is a QVBoxLayout, and buildMessages() relies on that when it casts the layout() of
// these boxes.
QWidget* centredColumn()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(8);
    return box;
}

} // namespace

// Tiles are matched to items by utterance id, so an utterance whose text changes keeps its widget
// and is only given the new item.
UtteranceListView::UtteranceListView(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope),
      tiles_({.keyOf = [](const UtteranceItem& item) { return item.utteranceId; },
          .make = [this](const UtteranceItem& item) {
              // The handler holds the scope and not the view or a notifier, so each edit goes to
              // the notifier that is current at that moment. A QCoro task starts at once, so held
              // is read before the first suspension and is not needed after it.
              ProviderContainer* held = &scope_;
              UtteranceTile::EditHandler onEdit = [held](QString id, QString text) -> QCoro::Task<bool> {
                  co_return co_await held->read(utteranceListProvider).editUtterance(std::move(id), std::move(text));
              };
              return new UtteranceTile(scope_, item, std::move(onEdit));
          },
          .update = [](UtteranceTile* tile, const UtteranceItem& item) { tile->setItem(item); },
          // Another meeting's utterances take the rows of the one left, up to a first page's
          // worth kept for the next meeting chosen when it has fewer.
          .reuse = [](UtteranceTile* tile, const UtteranceItem& item) { tile->reuseFor(item); },
          .spares = MeetingGrpcService::kUtterancePageSize})
{
    setObjectName(QStringLiteral("meeting_utterance_list"));
    stack_ = new QStackedLayout(this);

    listPage_ = new QWidget;
    auto* column = columnLayout(listPage_, {0, 0, 0, 0}, 0);
    auto* toolbar = rowLayout({12, 4, 8, 4});
    count_ = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurfaceVariant()), QStringLiteral("meeting_utterance_count"));
    toolbar->addWidget(count_);
    toolbar->addStretch(1);
    auto* copyAllButton = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("meeting.copy_all"), QStringLiteral("复制全部")),
        QStringLiteral("meeting_copy_all_utterances_button"));
    setButtonGlyph(copyAllButton, QStringLiteral("copy_all"));
    connect(copyAllButton, &QPushButton::clicked, this, [this] { copyAll(); });
    backToBottom_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("meeting.back_to_bottom"), QStringLiteral("回到底部")),
        QStringLiteral("meeting_scroll_utterances_bottom_button"));
    setButtonGlyph(backToBottom_, QStringLiteral("arrow_downward"));
    connect(backToBottom_, &QPushButton::clicked, this, [this] {
        // Must come first: scrollToBottom() does nothing while nearBottom_ is false, which is the
        // very state this button is meant to leave.
        nearBottom_ = true;
        scrollToBottom();
    });
    toolbar->addWidget(backToBottom_);
    toolbar->addWidget(copyAllButton);
    column->addLayout(toolbar);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    column->addWidget(line);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("meeting_utterance_scroll"));
    // A stop only while it overflows with nothing in it that takes the focus; named for then.
    followContentForTabStop(scroll_);
    scroll_->setAccessibleName(tolvane::tr(QStringLiteral("meeting.utterance.list"), QStringLiteral("发言记录")));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The rows take the viewport's width, so long text wraps. This matters because the horizontal
    // bar is off and wider rows could not be reached.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rowsBox = new QWidget;
    rows_ = columnLayout(rowsBox, {0, 4, 0, 4}, 2);
    rows_->addStretch(1);
    scroll_->setWidget(rowsBox);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
    // The rows are laid out after they are put in (all of them on a transcript's first open, and
    // a row again when its text wraps anew), so the end moves after a scroll to it has started.
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) { followEnd(maximum); });
    // The reader's own scroll (wheel, keys, the bar) ends a scroll to the end still moving.
    connect(scroll_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        // A plain setValue() does not emit actionTriggered, so the animation's own steps do not
        // stop it.
        if (toEnd_)
            toEnd_->stop();
    });
    column->addWidget(scroll_, 1);
    stack_->addWidget(listPage_);
    buildMessages();

    watch_ = scope_.listen(utteranceListProvider, this, [this] { refresh(); });
    // Draws the state that is already there, while the listener covers later changes. Since
    // refresh() switches between the stacked pages, all four have to be built by now.
    refresh();
}

// The placeholders while a meeting's utterances load, the failure with its retry, and the empty
// transcript.
void UtteranceListView::buildMessages()
{
    auto* rows = new QWidget;
    auto* placeholders = new QVBoxLayout(rows);
    for (int i = 0; i < 5; ++i)
        placeholders->addWidget(new ShimmerListTile(40, 160, 240));
    placeholders->addStretch(1);
    skeleton_ = new ShimmerLoading(rows);
    skeleton_->setObjectName(QStringLiteral("meeting_utterance_skeleton"));
    stack_->addWidget(skeleton_);

    failure_ = centredColumn();
    failure_->setObjectName(QStringLiteral("meeting_utterance_error"));
    auto* failureColumn = static_cast<QVBoxLayout*>(failure_->layout());
    failureColumn->addWidget(glyphLabel(QStringLiteral("error_outline"), 40, [](const ThemeData& t) { return t.colorScheme.error; }),
        0, Qt::AlignHCenter);
    auto* failureTitle = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()));
    bindText(failureTitle, {}, [] { return tolvane::tr(QStringLiteral("meeting.utterance.load_failed"), QStringLiteral("发言记录加载失败")); });
    failureTitle->setAlignment(Qt::AlignCenter);
    failureColumn->addWidget(failureTitle);
    auto* failureDetail = themedElidedLabel(QString(), 3, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(failureDetail, {scope_, utteranceListProvider}, [this] {
        const UtteranceListState& state = scope_.read(utteranceListProvider).state();
        // The error is read only when there is one. At other times this page is not the one
        // chosen, and the text is simply empty.
        return state.hasError() ? publicErrorMessage(state.error()) : QString();
    });
    failureDetail->setAlignment(Qt::AlignCenter);
    failureDetail->setMaximumWidth(420);
    failureColumn->addWidget(failureDetail, 0, Qt::AlignHCenter);
    auto* retry = appButton(ButtonVariant::filled, QString(), QStringLiteral("meeting_utterance_retry_button"));
    bindText(retry, {}, [] { return tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")); });
    setButtonIcon(retry, AppIcon::refresh);
    // Retry fetches nothing itself. It invalidates the provider, and what follows reaches the
    // screen through the listener and refresh().
    connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(utteranceListProvider); });
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    stack_->addWidget(failure_);

    empty_ = centredColumn();
    empty_->setObjectName(QStringLiteral("meeting_utterance_empty"));
    auto* emptyColumn = static_cast<QVBoxLayout*>(empty_->layout());
    emptyColumn->addWidget(glyphLabel(QStringLiteral("chat_bubble_outline"), 40, onSurfaceVariant()), 0, Qt::AlignHCenter);
    auto* emptyTitle = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    bindText(emptyTitle, {}, [] { return tolvane::tr(QStringLiteral("meeting.no_utterances"), QStringLiteral("暂无发言记录")); });
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyTitle);
    auto* emptyHint = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(emptyHint, {}, [] {
        return tolvane::tr(QStringLiteral("meeting.utterance_empty_hint"), QStringLiteral("开始录制后，发言将实时显示在这里"));
    });
    emptyHint->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyHint);
    stack_->addWidget(empty_);
}

// Two fields track the meeting. followedMeeting_ changes as soon as the notifier has another
// meeting, while shownMeeting_ changes once there is a result to show. On a switch from A to B,
// followedMeeting_ is B at once, but shownMeeting_ stays A while the placeholders are up, which is
// how a first load is told from a reload.
void UtteranceListView::refresh()
{
    UtteranceListNotifier& notifier = scope_.read(utteranceListProvider);
    // Done before the early returns below, so a new notifier is connected even while its first
    // load is still running.
    subscribeInsertions();
    if (followedMeeting_ != notifier.meetingId()) {
        // Another meeting's transcript: it opens at its end, as a list made for it would.
        followedMeeting_ = notifier.meetingId();
        nearBottom_ = true;
        // A page load begun for the meeting just left returns without clearing this flag, so it is
        // cleared here. Otherwise the new transcript could not load older utterances.
        loadingMore_ = false;
    }
    const UtteranceListState& state = notifier.state();
    const bool sameMeeting = shownMeeting_ == notifier.meetingId();
    // Loading with neither a value nor an error is a load with nothing to show yet. A load that
    // still carries either one passes on to the pages below.
    if (state.isLoading() && !state.hasValue() && !state.hasError()) {
        if (sameMeeting && showingContent_)
            return;   // a reload of the meeting on screen keeps it there
        showingContent_ = false;
        stack_->setCurrentWidget(skeleton_);
        return;
    }
    shownMeeting_ = notifier.meetingId();
    // Set for a failure and an empty transcript too, so a reload of the same meeting leaves those
    // pages standing until its result arrives.
    showingContent_ = true;
    // The error is tested before the value, so a failure takes the place of the list even if items
    // are still held.
    if (state.hasError()) {
        stack_->setCurrentWidget(failure_);
        return;
    }
    const UtteranceList* items = state.valueOrNull();
    if (!items || items->empty()) {
        stack_->setCurrentWidget(empty_);
        // The list is hidden now, but its tiles must still be matched to no items, or those of the
        // earlier transcript would stay in the layout.
        syncTiles();
        return;
    }
    showList();
}

void UtteranceListView::subscribeInsertions()
{
    UtteranceListNotifier& notifier = scope_.read(utteranceListProvider);
    // Runs on each refresh, so without this test one insertion would be connected, and answered,
    // many times over. The stored pointer serves only for comparison.
    if (subscribedNotifier_ == &notifier)
        return;
    // On the first call the connection is empty, and disconnecting it just returns false.
    disconnect(insertions_);
    subscribedNotifier_ = &notifier;
    // The position of the insertion is ignored. A reader who has scrolled up is not moved, because
    // scrollToBottom() checks nearBottom_ itself.
    insertions_ = connect(&notifier, &UtteranceListNotifier::inserted, this, [this](int) { scrollToBottom(); });
}

// Called once refresh() has found a non-empty value, which is what lets value() be read without a
// test. The tiles are placed before the scroll, since the bar's range comes from them.
void UtteranceListView::showList()
{
    stack_->setCurrentWidget(listPage_);
    syncTiles();
    const UtteranceList& items = scope_.read(utteranceListProvider).state().value();
    count_->setText(tolvane::tr(QStringLiteral("meeting.utterance_count"), QStringLiteral("{count} 条发言"),
        {{QStringLiteral("count"), static_cast<qulonglong>(items.size())}}));
    backToBottom_->setVisible(!nearBottom_);
    scrollToBottom();
}

void UtteranceListView::syncTiles()
{
    const UtteranceListState& state = scope_.read(utteranceListProvider).state();
    // Without a value the list is empty, so the same path that fills the rows also clears them.
    const QList<UtteranceItem> items = state.hasValue() ? QList<UtteranceItem>(state.value().begin(), state.value().end())
                                                        : QList<UtteranceItem>();
    placeInOrder(rows_, tiles_.sync(items));
}

void UtteranceListView::scrollToBottom()
{
    if (!nearBottom_)
        return;
    QPointer<UtteranceListView> self(this);
    // Waits one event loop turn so that rows just added can be laid out before the bar's maximum
    // is read.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        QScrollBar* bar = self->scroll_->verticalScrollBar();
        // A scroll already moving is left alone, since followEnd() gives it the new end. At the
        // end already, there is nothing to animate.
        if (self->toEnd_ || bar->value() == bar->maximum())
            return;
        auto* animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(200);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(bar->value());
        animation->setEndValue(bar->maximum());
        // Set before start(), because the first step may move the bar at once, and onScroll() must
        // then see that the movement is not the reader's.
        self->toEnd_ = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// A transcript kept at its end stays at its end as it grows or its rows settle.
void UtteranceListView::followEnd(int maximum)
{
    // A running animation is given a new goal instead of being started again: if it heads for 1000
    // and the maximum grows to 1400, it ends at 1400. With none running, a view at its end jumps
    // there directly, and one scrolled up stays put.
    if (toEnd_)
        toEnd_->setEndValue(maximum);
    else if (nearBottom_)
        scroll_->verticalScrollBar()->setValue(maximum);
}

void UtteranceListView::onScroll()
{
    // The scroll to the end passes over the top on its way: that is no reader asking for older
    // utterances, and the reader is at the end it heads for.
    if (toEnd_)
        return;
    const QScrollBar* bar = scroll_->verticalScrollBar();
    // Measured from the end: with a maximum of 1000 and a value of 950, the 50 left is compared
    // with kNearBottom.
    nearBottom_ = bar->maximum() - bar->value() < kNearBottom;
    // The bar reports many values during one scroll, and loadingMore_ keeps them from starting a
    // load each. A maximum of 0 means that everything fits, so a value of 0 then does not mean the
    // reader went to the top.
    if (bar->value() < kLoadMoreTop && !loadingMore_ && bar->maximum() > 0)
        launchGuarded(loadMoreKeepingAnchor(QPointer(this)));
}

// Works through self and not this, because the view may be destroyed while the page loads. The
// flag is raised only after hasMore() says yes, so the early return leaves it down.
QCoro::Task<void> UtteranceListView::loadMoreKeepingAnchor(QPointer<UtteranceListView> self)
{
    UtteranceListNotifier& notifier = self->scope_.read(utteranceListProvider);
    if (!notifier.hasMore())
        co_return;
    self->loadingMore_ = true;
    const std::optional<QString> meeting = self->followedMeeting_;
    // Both numbers must be taken before the wait, as the new rows change the range.
    const int oldMax = self->scroll_->verticalScrollBar()->maximum();
    const int oldValue = self->scroll_->verticalScrollBar()->value();
    co_await notifier.loadMore();
    // Another meeting shown meanwhile: its transcript has its own place, and no page coming.
    if (!self || self->followedMeeting_ != meeting)
        co_return;
    // The bar's range grows only once the new rows are laid out, hence another turn of the event
    // loop. The view and the meeting are checked again because either may have changed in that
    // turn.
    QTimer::singleShot(0, self, [self, oldMax, oldValue, meeting] {
        if (!self || self->followedMeeting_ != meeting)
            return;
        QScrollBar* bar = self->scroll_->verticalScrollBar();
        // Older rows go in above, so the value moves by as much as the range grew: from 40 of
        // 1000, a new maximum of 1600 gives 640 and the same rows stay in sight. loadingMore_ is
        // cleared only afterwards, so the scroll made here cannot ask for another page.
        bar->setValue(std::clamp(oldValue + (bar->maximum() - oldMax), bar->minimum(), bar->maximum()));
        self->loadingMore_ = false;
    });
}

// Writes one line for each utterance as "[time] speaker: text", in list order. Partial utterances
// are left out, although the count in the toolbar includes them.
void UtteranceListView::copyAll()
{
    const UtteranceListState& state = scope_.read(utteranceListProvider).state();
    QString text;
    if (state.hasValue()) {
        for (const auto& item : state.value()) {
            if (!item.isPartial)
                text += QStringLiteral("[") + item.formattedTime() + QStringLiteral("] ") + item.speakerName
                    + QStringLiteral(": ") + item.text + QLatin1Char('\n');
        }
    }
    copyMeetingText(scope_, this, text, tolvane::tr(QStringLiteral("meeting.utterance.copied_all"), QStringLiteral("已复制全部发言")));
}

} // namespace tolvane
