/*
 * Shows a thread's agent messages in a collapsible panel with filters, paging and live updates.
 * Each refresh starts a new pager and bumps a sequence number, and the coroutines check that
 * number or the pager after waiting, so late answers do not overwrite newer state. A first page
 * that loads moves the activity cursor, may schedule a poll while messages are executing and opens
 * a watch whose newer messages trigger another refresh. Polling and the watch run while the panel
 * is expanded. State changes end in render(), which rebuilds the rows from the members.
 */
#include "features/thread_tools/collaboration/thread_collaboration_activity.h"

#include "features/thread_tools/collaboration/collaboration_activity_item.h"
#include "features/thread_tools/collaboration/collaboration_labels.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/input_look.h"
#include "features/thread_tools/common/thread_selection.h"
#include "features/thread_tools/common/thread_tools_log.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/thread_gateway.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr double kActivitySpinnerStroke = 2;
constexpr double kBodySpinnerSize = 24;
constexpr int kSpacing = 8;

// Indexed by the position in the direction box, so the order must match the words added to that
// box in the constructor: index 1 is incoming in both.
const llm::AgentMessageDirection kDirections[] = {llm::AGENT_MESSAGE_DIRECTION_ALL,
    llm::AGENT_MESSAGE_DIRECTION_INCOMING, llm::AGENT_MESSAGE_DIRECTION_OUTGOING};

// Auto-default is switched off because a push button inside a dialog would otherwise react to the
// Enter key.
QPushButton* activityChip(const QString& label, const QString& key)
{
    auto* made = appButton(ButtonVariant::filterChip, label, key);
    made->setCheckable(true);
    made->setAutoDefault(false);
    return made;
}

} // namespace

ThreadCollaborationActivity::ThreadCollaborationActivity(ProviderContainer& scope, QString projectId, QString threadId,
    QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , projectId_(std::move(projectId))
    , threadId_(std::move(threadId))
    , gateway_(scope.read(threadCollaborationGatewayProvider))
{
    setObjectName(QStringLiteral("llm_thread_collaboration_activity"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, kSpacing);

    auto* header = new QHBoxLayout;
    expander_ = appIconButton(IconButtonVariant::standard, QStringLiteral("expand_more"),
        tolvane::tr(QStringLiteral("llm.collaboration.activity")), QStringLiteral("llm_thread_collaboration_expand"));
    expander_->setCheckable(true);
    header->addWidget(expander_);
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.collaboration.activity")),
        styleLook(&TextTheme::titleSmall, onSurface())), 1);
    auto* refreshButton = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("llm.collaboration.activity_refresh")), QStringLiteral("llm_thread_collaboration_refresh"));
    header->addWidget(refreshButton);
    column->addLayout(header);

    body_ = new QWidget;
    auto* bodyColumn = columnLayout(body_, {0, 0, 0, 0}, kSpacing);
    auto* filters = new QHBoxLayout;
    directionBox_ = new QComboBox;
    directionBox_->setObjectName(QStringLiteral("llm_thread_collaboration_direction"));
    directionBox_->setFixedWidth(kDirectionWidth);
    const QString words[] = {QStringLiteral("all"), QStringLiteral("incoming"), QStringLiteral("outgoing")};
    for (const QString& word : words)
        directionBox_->addItem(tolvane::tr(QStringLiteral("llm.collaboration.filter.") + word));
    applyInputLook(directionBox_);
    filters->addWidget(directionBox_);
    attentionChip_ = activityChip(tolvane::tr(QStringLiteral("llm.collaboration.filter.attention"), QStringLiteral("需要处理")),
        QStringLiteral("llm_thread_collaboration_attention"));
    unreadChip_ = activityChip(tolvane::tr(QStringLiteral("llm.collaboration.filter.unread"), QStringLiteral("未读")),
        QStringLiteral("llm_thread_collaboration_unread"));
    filters->addWidget(attentionChip_);
    filters->addWidget(unreadChip_);
    filters->addStretch(1);
    bodyColumn->addLayout(filters);
    rows_ = columnLayout(kSpacing);
    bodyColumn->addLayout(rows_);
    column->addWidget(body_);

    // Connected after the box is filled: adding the first item moves the current index from -1 to
    // 0, which would otherwise start a load while the panel is still being built.
    connect(expander_, &QToolButton::toggled, this, [this](bool on) { setExpanded(on); });
    connect(refreshButton, &QToolButton::clicked, this, [this] { refresh(); });
    connect(directionBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Qt reports -1 when the box has no current item, which would read before the start of the
        // array.
        if (index < 0)
            return;
        direction_ = kDirections[index];
        refresh();
    });
    connect(attentionChip_, &QPushButton::toggled, this, [this](bool on) {
        attentionOnly_ = on;
        refresh();
    });
    connect(unreadChip_, &QPushButton::toggled, this, [this](bool on) {
        unreadOnly_ = on;
        refresh();
    });
    render();
}

// Timer and watch both call back into this widget, so they are stopped before its members are
// destroyed.
ThreadCollaborationActivity::~ThreadCollaborationActivity()
{
    pollTimer_.cancel();
    stopWatch();
}

// Reached from the expander's toggle or by a direct call. The early return ends the round trip,
// and the signal blocker keeps the button in step without calling back in here.
void ThreadCollaborationActivity::setExpanded(bool expanded)
{
    if (expanded_ == expanded)
        return;
    expanded_ = expanded;
    {
        const QSignalBlocker quiet(expander_);
        expander_->setChecked(expanded);
    }
    if (expanded) {
        // The first expansion loads the list. Later ones reuse what was there, a failed load
        // included, until something calls refresh().
        if (!pageLoad_)
            refresh();
        else
            startWatch();   // the shown page stays; polling waits for the next load
    } else {
        pollTimer_.cancel();
        stopWatch();
    }
    render();
}

// Starts the listing over with the current filters. The old page is dropped at once, and a load
// already under way is not cancelled but recognised as outdated when it returns.
void ThreadCollaborationActivity::refresh()
{
    pageLoad_ = PageLoad{};
    // A page request still running for the old pager leaves this flag alone when it returns, so it
    // has to be cleared here or the new list's button would stay disabled.
    loadingMore_ = false;
    // With two refreshes in flight holding 4 and 5, the member is 5, so the answer to 4 does not
    // replace the page.
    const int sequence = ++loadSequence_;
    try {
        pager_ = gateway_->collaborationPages(threadId_.toStdString(), {direction_, unreadOnly_, attentionOnly_});
    } catch (...) {
        logThreadToolFailure(QStringLiteral("加载协作动态失败"), std::current_exception());
        pager_.reset();
        pageLoad_->status = LoadStatus::failed;
        render();
        return;
    }
    render();
    launchGuarded(loadFirstPage(Self(this), sequence, pager_));
}

// Static and given a Self handle, because the widget may be destroyed while the request is out;
// the handle is tested again after the wait before any member is touched. The pager is passed by
// value since a later refresh replaces the member.
QCoro::Task<void> ThreadCollaborationActivity::loadFirstPage(Self self, int sequence, Pager pager)
{
    std::optional<llm::ListThreadCollaborationResponse> page;
    try {
        auto listing = pager->loadMore();
        page = co_await listing;
    } catch (...) {
        logThreadToolFailure(QStringLiteral("加载协作动态失败"), std::current_exception());
        // A failure of an outdated load is logged but not shown, since a newer load owns the page.
        // A failed load also leaves the poll and watch as they are.
        if (self && sequence == self->loadSequence_) {
            self->pageLoad_->status = LoadStatus::failed;
            self->render();
        }
        co_return;
    }
    if (!self)
        co_return;
    // Without a page the list stays empty and is handled like an answer with no messages.
    std::vector<llm::AgentMessage> messages;
    if (page)
        messages.assign(page->messages().begin(), page->messages().end());
    // Refreshes may overlap: the last one started is shown, but each moves the cursor (only
    // ever forward) and may start the poll and the watch. An older answer arriving last never
    // stops a poll that a newer one started.
    const bool latest = sequence == self->loadSequence_;
    if (latest) {
        self->pageLoad_ = PageLoad{LoadStatus::done, messages, pager->hasMore()};
        self->render();
    }
    self->updateCursor(messages);
    if (latest || !self->isPolling())
        self->schedulePollIfActive(messages);
    self->startWatch();
}

// Taking the maximum keeps the cursor from going back and makes the message order irrelevant: from
// 40, the sequences 38, 43 and 41 leave it at 43.
void ThreadCollaborationActivity::updateCursor(const std::vector<llm::AgentMessage>& messages)
{
    for (const llm::AgentMessage& message : messages)
        cursor_ = std::max(cursor_, message.activity_sequence());
}

// Cancelling first keeps at most one poll pending. The timer fires once, and its refresh leads
// back here after loading, so polling goes on for as long as a loaded first page holds a pending
// or running message and the panel is expanded.
void ThreadCollaborationActivity::schedulePollIfActive(const std::vector<llm::AgentMessage>& messages)
{
    pollTimer_.cancel();
    if (!expanded_ || std::none_of(messages.begin(), messages.end(), hasActiveExecution))
        return;
    pollTimer_ = clock().singleShot(kPollMs, this, [this] { refresh(); });
}

// Keeps one watch at a time: refreshes while it is open reuse it. The cursor is handed over as it
// stands now, which is why the first page is counted in before this call.
void ThreadCollaborationActivity::startWatch()
{
    if (!expanded_ || watch_)
        return;
    Self self(this);
    watch_ = gateway_->watchThreadCollaboration(threadId_.toStdString(), cursor_,
        {[self](const llm::AgentMessage& message) {
             if (self)
                 self->onWatchedMessage(message);
         },
            [self](std::exception_ptr) {
                if (self)
                    self->onWatchEnded();
            }});
}

void ThreadCollaborationActivity::onWatchedMessage(const llm::AgentMessage& message)
{
    // Messages the list has already accounted for are dropped: with the cursor at 12, a message
    // numbered 12 is ignored and 13 starts a refresh. Without this, a repeated message would
    // reload the list again.
    if (message.activity_sequence() <= cursor_)
        return;
    cursor_ = message.activity_sequence();
    // The message is not inserted directly; reloading lets the listing apply the current filters
    // and order.
    refresh();
}

// Moving the watch out leaves the member empty, so the next first page that loads can open a new
// one. Nothing is reopened here, which avoids a tight loop when the watch keeps failing.
void ThreadCollaborationActivity::onWatchEnded()
{
    // Forgotten now, destroyed once its own handler has returned.
    std::shared_ptr<ThreadCollaborationWatch> ended(std::move(watch_));
    QMetaObject::invokeMethod(this, [ended] {}, Qt::QueuedConnection);
}

void ThreadCollaborationActivity::stopWatch()
{
    // The member is emptied before the watch is destroyed, so code reached during its destruction
    // finds no watch in place.
    std::unique_ptr<ThreadCollaborationWatch> stopping = std::move(watch_);
    stopping.reset();
}

// Appends the next page to the shown one. It does nothing while another page is loading, before a
// first page has arrived or when the pager reported no more.
QCoro::Task<void> ThreadCollaborationActivity::loadMore(Self self)
{
    if (!self || self->loadingMore_ || !self->pager_ || !self->pageLoad_ || !self->pageLoad_->hasMore)
        co_return;
    // The local copy both keeps the pager usable during the wait and identifies the listing this
    // page belongs to.
    const Pager pager = self->pager_;
    self->loadingMore_ = true;
    self->render();
    // Held back rather than thrown on, so that the loading flag is cleared and the button enabled
    // again before the error leaves the coroutine.
    std::exception_ptr failure;
    std::optional<llm::ListThreadCollaborationResponse> next;
    try {
        auto listing = pager->loadMore();
        next = co_await listing;
    } catch (...) {
        failure = std::current_exception();
    }
    // A refresh meanwhile started another listing, which this page is no part of.
    if (self && self->pager_ == pager) {
        if (next)
            self->pageLoad_->messages.insert(self->pageLoad_->messages.end(), next->messages().begin(), next->messages().end());
        // After a repeated token the pager asks for nothing more; after a failed call it may again.
        self->pageLoad_->hasMore = pager->hasMore();
        self->loadingMore_ = false;
        self->render();
    }
    // Not shown to the user: the guarded launcher logs it.
    if (failure)
        std::rethrow_exception(failure);
}

// The set of ids being marked serves two purposes: it turns away a second call for the same
// message, and render() reads it to show the spinner in place of the button.
QCoro::Task<void> ThreadCollaborationActivity::markRead(Self self, llm::AgentMessage message)
{
    const QString id = QString::fromStdString(message.message_id());
    if (self->marking_.contains(id))
        co_return;
    self->marking_.insert(id);
    self->render();
    AppFeedbackNotifier& feedback = self->scope_.read(appFeedbackProvider);
    try {
        QCoro::Task<std::int32_t> marking = self->gateway_->markAgentMessagesRead(self->threadId_.toStdString(), {id});
        co_await marking;
        // Reloading fetches the new read state, and under the unread filter it lets the message
        // drop out of the list.
        if (self)
            self->refresh();
    } catch (...) {
        logThreadToolFailure(QStringLiteral("标记协作消息已读失败"), std::current_exception());
        if (self)
            feedback.error(tolvane::tr(QStringLiteral("llm.collaboration.mark_read_failed"), QStringLiteral("无法更新消息已读状态")));
    }
    // Runs after success and failure alike. After a failure the row gets its button back; after a
    // success refresh() has already dropped the old page, so the outdated unread row does not
    // return.
    if (self) {
        self->marking_.remove(id);
        self->render();
    }
}

QCoro::Task<void> ThreadCollaborationActivity::openThread(Self self, QString threadId)
{
    // What is needed from the widget is copied out before the wait, since the widget may be gone
    // afterwards.
    ThreadGateway* threads = self->scope_.read(threadGatewayProvider);
    const ThreadSelection selection = self->scope_.read(threadSelectionProvider);
    const QString projectId = self->projectId_;
    // A failed listing goes to the guarded launcher's log; the dialog stays open.
    QCoro::Task<std::vector<llm::Thread>> listing = threads->listProjectThreads(projectId.toStdString());
    const std::vector<llm::Thread> listed = co_await listing;
    const auto found = std::find_if(listed.begin(), listed.end(),
        [&](const llm::Thread& thread) { return QString::fromStdString(thread.thread_id()) == threadId; });
    // A thread missing from this project's listing is not opened, and no signal is sent, so the
    // panel simply stays as it was.
    if (found == listed.end() || !self)
        co_return;
    // The selection is launched without being awaited, so the signal goes out before it has
    // necessarily finished.
    launchGuarded(selectThreadThrough(selection, projectId, *found));
    emit self->threadOpened();
}

// Rebuilds the rows from scratch out of the current state, so it can be called after any change.
// The exits run from nothing loaded through pending, failed and empty to the list itself.
void ThreadCollaborationActivity::render()
{
    body_->setVisible(expanded_);
    expander_->setText(expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    {
        // Without the blockers, a changed check state would emit toggled and start a refresh from
        // inside rendering.
        const QSignalBlocker quietAttention(attentionChip_);
        const QSignalBlocker quietUnread(unreadChip_);
        attentionChip_->setChecked(attentionOnly_);
        unreadChip_->setChecked(unreadOnly_);
    }
    clearLayout(rows_);
    if (!pageLoad_)
        return;
    if (pageLoad_->status == LoadStatus::pending) {
        rows_->addWidget(new CircularProgress(kBodySpinnerSize, kActivitySpinnerStroke, QColor()), 0, Qt::AlignCenter);
        return;
    }
    if (pageLoad_->status == LoadStatus::failed) {
        rows_->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.collaboration.activity_failed")),
            styleLook(&TextTheme::bodyMedium, [](const ThemeData& theme) { return theme.colorScheme.error; }),
            QStringLiteral("llm_thread_collaboration_failed")));
        return;
    }
    const PageLoad& page = *pageLoad_;
    // An empty page that has more behind it is not reported as empty; it falls through so that the
    // load-more button can fetch the rest.
    if (page.messages.empty() && !page.hasMore) {
        rows_->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.collaboration.activity_empty")),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("llm_thread_collaboration_empty")));
        return;
    }
    // The callbacks hold this handle instead of a bare pointer, as the coroutines they launch can
    // outlive the widget.
    Self self(this);
    const std::string thread = threadId_.toStdString();
    for (const llm::AgentMessage& message : page.messages) {
        const bool inFlight = marking_.contains(QString::fromStdString(message.message_id()));
        CollaborationActivityItem::MarkRead onMarkRead;
        // Left empty while the mark is in flight, which the item draws as a disabled button with a
        // spinner.
        if (!inFlight)
            onMarkRead = [self](const llm::AgentMessage& marked) { launchGuarded(markRead(self, marked)); };
        // Direction is judged by the sender alone, so a message a thread sent to itself counts as
        // outgoing and offers no mark-read button.
        rows_->addWidget(new CollaborationActivityItem(message, message.source_thread_id() == thread,
            [self](const QString& peer) { launchGuarded(openThread(self, peer)); }, onMarkRead));
    }
    if (page.hasMore) {
        auto* more = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("llm.collaboration.load_more"), QStringLiteral("加载更多")),
            QStringLiteral("llm_thread_collaboration_load_more"));
        more->setAutoDefault(false);
        // Stays in place but disabled during a load; loadMore() also checks the flag itself, in
        // case a click was already on its way.
        more->setEnabled(!loadingMore_);
        if (loadingMore_) {
            auto* spinner = new CircularProgress(kSpinnerSize, kActivitySpinnerStroke, QColor(), more);
            spinner->setGeometry(kSpacing, kSpacing, int(kSpinnerSize), int(kSpinnerSize));
        }
        connect(more, &QPushButton::clicked, this, [self] { launchGuarded(loadMore(self)); });
        rows_->addWidget(more, 0, Qt::AlignLeft);
    }
}

} // namespace tolvane
