/*
 * Builds the inbox's widgets once and then redraws them from the member fields through render().
 * Clicks change a field or launch one of three static coroutines, load, markRead and open. These
 * hold the dialog through a QPointer and test it before touching the dialog again after a wait,
 * since it can close and be deleted meanwhile. load compares its own pager with pager_ to learn
 * whether its answer still counts. A successful mark runs a fresh load, and a successful open
 * closes the dialog with true.
 */
#include "features/thread_tools/inbox/project_inbox_dialog.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/count_badge.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/thread_tools/common/thread_selection.h"
#include "features/thread_tools/common/thread_tools_log.h"
#include "features/thread_tools/inbox/project_inbox_tile.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/project_inbox_gateway.h"
#include "features/chat/operations/thread_gateway.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/layout/transparent_list_scroll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr double kSpinnerSize = 32;
constexpr double kSpinnerStroke = 3;
constexpr double kInboxIconSize = 24;

// The order is tied to kindWords in buildParts() and to the chips after "all": chip i + 1 stands
// for entry i, so chip 2 filters by kChipKinds[1], the sub-agent kind. Change all three together,
// along with the loops that count to 3.
const llm::ProjectInboxItemKind kChipKinds[] = {llm::PROJECT_INBOX_ITEM_KIND_GOAL,
    llm::PROJECT_INBOX_ITEM_KIND_SUB_AGENT, llm::PROJECT_INBOX_ITEM_KIND_COLLABORATION};

QPushButton* chip(const QString& label, const QString& key = {})
{
    auto* made = appButton(ButtonVariant::filterChip, label, key);
    made->setCheckable(true);
    // In a QDialog an auto-default button can be pressed by Enter; a filter should change only
    // when it is chosen itself.
    made->setAutoDefault(false);
    return made;
}

} // namespace

// Static because it runs before the dialog exists: the base class needs the finished frame in its
// constructor. The public constructor therefore calls this first and hands the result to the
// private one. The title, content and close button have no parent yet at this point.
ProjectInboxDialog::Parts ProjectInboxDialog::buildParts()
{
    auto* title = new QWidget;
    auto* titleRow = rowLayout(title, {0, 0, 0, 0});
    titleRow->addWidget(new DialogTitle(t("llm.project_inbox.title")), 1);
    titleRow->addWidget(glyphLabel(QStringLiteral("inbox"), kInboxIconSize, onSurfaceVariant()));
    auto* badge = new CountBadge(BadgePlacement::inlinePill);
    badge->setObjectName(QStringLiteral("llm_project_inbox_unread_count"));
    titleRow->addWidget(badge);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("llm_project_inbox_refresh"));
    titleRow->addWidget(refresh);

    auto* content = new QWidget;
    content->setMaximumWidth(kContentWidth);
    // The fixed height keeps the dialog from changing size as the spinner, the empty text and the
    // list take turns in the column.
    content->setFixedHeight(kContentHeight);
    auto* column = columnLayout(content, {0, 0, 0, 0}, kFilterGap);
    auto* filters = new QWidget;
    auto* flow = new FlowLayout(kChipSpacing, kChipRunSpacing, filters);
    QList<QPushButton*> kindChips{chip(t("llm.project_inbox.filter.all"), QStringLiteral("llm_project_inbox_filter_all"))};
    const QString kindWords[] = {QStringLiteral("goal"), QStringLiteral("sub_agent"), QStringLiteral("collaboration")};
    for (const QString& word : kindWords)
        kindChips.append(chip(tolvane::tr(QStringLiteral("llm.project_inbox.kind.") + word), QStringLiteral("llm_project_inbox_filter_") + word));
    for (QPushButton* kind : kindChips)
        flow->addWidget(kind);
    auto* unread = chip(t("llm.project_inbox.filter.unread"), QStringLiteral("llm_project_inbox_unread"));
    flow->addWidget(unread);
    column->addWidget(filters);

    auto* spinner = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinner);
    spinnerColumn->addWidget(new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor()), 0, Qt::AlignCenter);
    column->addWidget(spinner, 1);
    auto* empty = themedLabel(t("llm.project_inbox.empty"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
        QStringLiteral("llm_project_inbox_empty"));
    empty->setAlignment(Qt::AlignCenter);
    column->addWidget(empty, 1);
    const TransparentListScroll list = addTransparentListScroll(column);
    QScrollArea* scroll = list.scroll;
    QVBoxLayout* listColumn = list.rows;

    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("llm_project_inbox_close"));
    close->setAutoDefault(false);

    ResponsiveDialogSettings frame;
    frame.title = title;
    frame.content = content;
    frame.actions = {close};
    frame.semanticLabel = t("llm.project_inbox.title");
    frame.barrierDismissible = true;
    // Filled by position, so the order must follow the declaration of Parts; the scroll area goes
    // into its list member.
    return Parts{frame, badge, refresh, kindChips, unread, spinner, empty, scroll, listColumn, close};
}

ProjectInboxDialog::ProjectInboxDialog(QWidget* parent, ProviderContainer& scope, ChatProject project)
    : ProjectInboxDialog(parent, scope, std::move(project), buildParts())
{
}

ProjectInboxDialog::ProjectInboxDialog(QWidget* parent, ProviderContainer& scope, ChatProject project, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , scope_(scope)
    , project_(std::move(project))
    , parts_(parts)
{
    setObjectName(QStringLiteral("llm_project_inbox"));
    connect(parts_.close, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts_.refresh, &QToolButton::clicked, this, [this] { launchGuarded(load(Self(this), false)); });
    // setChecked() does not emit clicked, so render() can set the kind chips without starting a
    // load. A click on the chip already chosen unchecks it in Qt, and the render() in chooseKind
    // checks it again.
    connect(parts_.kindChips[0], &QPushButton::clicked, this, [this] { chooseKind(std::nullopt); });
    for (int i = 0; i < 3; ++i)
        connect(parts_.kindChips[i + 1], &QPushButton::clicked, this, [this, i] { chooseKind(kChipKinds[i]); });
    connect(parts_.unreadChip, &QPushButton::toggled, this, [this](bool on) {
        unreadOnly_ = on;
        render();
        launchGuarded(load(Self(this), false));
    });
    render();
    // The first frame shows the spinner; the first page is asked for a turn later.
    QMetaObject::invokeMethod(this, [this] { launchGuarded(load(Self(this), false)); }, Qt::QueuedConnection);
}

QCoro::Task<void> ProjectInboxDialog::show(QWidget* parent, ProviderContainer& scope, ChatProject project)
{
    QPointer<ProjectInboxDialog> dialog = new ProjectInboxDialog(parent, scope, std::move(project));
    auto answered = showSelfDeletingDialog(dialog);
    co_await std::move(answered);
}

// Draws the chips for the new filter at once, then starts a new listing. A load still running for
// the old filter is not cancelled; its answer is ignored when it comes.
void ProjectInboxDialog::chooseKind(std::optional<llm::ProjectInboxItemKind> kind)
{
    kindFilter_ = kind;
    render();
    launchGuarded(load(Self(this), false));
}

// Loads may overlap, and the pager tells them apart. If the goal filter starts pager A and "all"
// then starts pager B, A's answer finds pager_ == B and changes neither the items nor the flags.
// With append the current pager continues; without it a new one is made.
QCoro::Task<void> ProjectInboxDialog::load(Self self, bool append)
{
    if (!self)
        co_return;
    AppFeedbackNotifier& feedback = self->scope_.read(appFeedbackProvider);
    Pager pager;
    if (append) {
        // One append at a time, and only on a listing that has more; a second click during the
        // wait ends here.
        if (self->loadingMore_ || !self->pager_ || !self->hasMore_)
            co_return;
        pager = self->pager_;
        self->loadingMore_ = true;
    } else {
        // A new query starts a listing of its own; what the one before still brings is dropped.
        try {
            // Creating the pager can throw before there is anything to await. In that case pager_
            // and the items stay as they were, and loading_ is cleared so that the spinner does
            // not stay up.
            pager = self->scope_.read(projectInboxGatewayProvider)
                        ->inboxPages({self->project_.id, self->kindFilter_, self->unreadOnly_});
        } catch (...) {
            logThreadToolFailure(QStringLiteral("加载项目收件箱失败"), std::current_exception());
            feedback.error(t("llm.project_inbox.load_failed"));
            self->loading_ = false;
            self->render();
            co_return;
        }
        // Replacing pager_ before the wait is what makes earlier loads stale. loadingMore_ has to
        // be reset here as well, because a stale append skips the block that would clear it, and
        // later appends would then be refused.
        self->pager_ = pager;
        self->loading_ = true;
        self->loadingMore_ = false;
    }
    self->render();
    try {
        // The local shared_ptr keeps this pager alive through the wait even when another load
        // replaces pager_ or the dialog goes.
        auto listing = pager->loadMore();
        const std::optional<llm::ListProjectInboxResponse> page = co_await listing;
        if (self && self->pager_ == pager && page) {
            // Old items are dropped only once the new page is here, so a failed reload leaves them
            // in place. When no page comes back, the items and the unread count are left alone.
            if (!append)
                self->items_.clear();
            self->items_.insert(self->items_.end(), page->items().begin(), page->items().end());
            self->unreadCount_ = pager->unreadCount();
        }
    } catch (...) {
        logThreadToolFailure(QStringLiteral("加载项目收件箱失败"), std::current_exception());
        // A stale or orphaned load is still logged, but the user hears only about the listing on
        // screen.
        if (self && self->pager_ == pager)
            feedback.error(t("llm.project_inbox.load_failed"));
    }
    if (self && self->pager_ == pager) {
        // A repeated page token ends the listing: asking again would only bring the same items.
        self->hasMore_ = pager->hasMore();
        self->loading_ = false;
        self->loadingMore_ = false;
        self->render();
    }
}

// Marks one item at a time, with markingItemId_ as the lock: while it holds an id, further
// requests return at once. Items already read are skipped too.
QCoro::Task<void> ProjectInboxDialog::markRead(Self self, llm::ProjectInboxItem item)
{
    if (!self || !self->markingItemId_.isEmpty() || item.read_status() == llm::PROJECT_INBOX_READ_STATUS_READ)
        co_return;
    self->markingItemId_ = QString::fromStdString(item.item_id());
    self->render();
    AppFeedbackNotifier& feedback = self->scope_.read(appFeedbackProvider);
    ProjectInboxGateway* inbox = self->scope_.read(projectInboxGatewayProvider);
    try {
        QCoro::Task<std::int32_t> marking =
            inbox->markProjectInboxItemsRead({QString::fromStdString(item.item_id())}, self->project_.id);
        const std::int32_t unread = co_await marking;
        if (self) {
            // The count comes from the service's answer rather than from subtracting one here. The
            // reload then starts again from the first page, so pages added by "load more" are
            // dropped. It is awaited so that the item stays marked as busy until the new listing
            // has settled.
            self->unreadCount_ = unread;
            QCoro::Task<void> reload = load(self, false);
            co_await reload;
        }
    } catch (...) {
        logThreadToolFailure(QStringLiteral("标记收件箱条目已读失败"), std::current_exception());
        if (self)
            feedback.error(t("llm.project_inbox.mark_failed"));
    }
    if (self) {
        // Reached after success and failure alike; without it the lock would stay held and no
        // other item could be marked.
        self->markingItemId_.clear();
        self->render();
    }
}

// Finds the thread to show, looks it up among the project's active threads and switches to it. For
// a project on thread t1, an item whose collaboration source is t2 opens t2; if the source is t1
// or empty, the item's own thread_id is used.
QCoro::Task<void> ProjectInboxDialog::open(Self self, llm::ProjectInboxItem item)
{
    if (!self)
        co_return;
    std::string target = item.thread_id();
    // A collaboration item opens the other side of the conversation.
    const std::string& source = item.collaboration().source_thread_id();
    if (item.has_collaboration() && !source.empty() && QString::fromStdString(source) != self->project_.threadId)
        target = source;
    if (target.empty())
        co_return;
    AppFeedbackNotifier& feedback = self->scope_.read(appFeedbackProvider);
    ThreadGateway* threads = self->scope_.read(threadGatewayProvider);
    // The selection and the project id are copied before the first wait, so the switch can still
    // go through if the dialog closes while the threads are being listed.
    const ThreadSelection selection = self->scope_.read(threadSelectionProvider);
    const QString projectId = self->project_.id;
    try {
        QCoro::Task<std::vector<llm::Thread>> listing =
            threads->listProjectThreads(projectId.toStdString(), llm::THREAD_LIFECYCLE_FILTER_ACTIVE);
        const std::vector<llm::Thread> listed = co_await listing;
        const auto found = std::find_if(listed.begin(), listed.end(),
            [&](const llm::Thread& thread) { return thread.thread_id() == target; });
        // Archived or deleted meanwhile: nothing to open.
        if (found == listed.end())
            co_return;
        QCoro::Task<void> selecting = selectThreadThrough(selection, projectId, *found);
        co_await selecting;
        // Closing with true happens only after the switch succeeded; a refused selection throws
        // and leaves the dialog open with an error message.
        if (self)
            self->finishWith(true);
    } catch (...) {
        logThreadToolFailure(QStringLiteral("打开收件箱条目的会话失败"), std::current_exception());
        if (self)
            feedback.error(t("llm.project_inbox.open_failed"));
    }
}

// Brings the widgets in line with the fields, so it has to run after each change to them. It
// rebuilds the rows from scratch; pointers to tiles or to the "load more" button must not be kept
// across a call.
void ProjectInboxDialog::render()
{
    parts_.badge->setCount(unreadCount_);
    parts_.refresh->setEnabled(!loading_);
    parts_.kindChips[0]->setChecked(!kindFilter_);
    for (int i = 0; i < 3; ++i)
        parts_.kindChips[i + 1]->setChecked(kindFilter_ == kChipKinds[i]);
    {
        // On a change setChecked() emits toggled, whose handler calls render() and starts a load;
        // the blocker keeps this update from doing so.
        const QSignalBlocker quiet(parts_.unreadChip);
        parts_.unreadChip->setChecked(unreadOnly_);
    }

    clearLayout(parts_.listColumn);
    parts_.spinner->setVisible(loading_);
    // Exactly one of spinner, empty text and list is shown. With no items but hasMore_ set, the
    // list wins, so that its "load more" button can be reached.
    parts_.empty->setVisible(!loading_ && items_.empty() && !hasMore_);
    // isVisibleTo(this) is used because isVisible() is false for every child until the dialog
    // itself is on screen, and the first render() runs in the constructor.
    parts_.list->setVisible(!loading_ && !parts_.empty->isVisibleTo(this));
    if (loading_)
        return;
    // The row callbacks carry the QPointer rather than this, and the coroutines they start check
    // it on entry.
    Self self(this);
    for (const llm::ProjectInboxItem& item : items_) {
        parts_.listColumn->addWidget(new ProjectInboxTile(item, markingItemId_ == QString::fromStdString(item.item_id()),
            [self](const llm::ProjectInboxItem& marked) { launchGuarded(markRead(self, marked)); },
            [self](const llm::ProjectInboxItem& opened) { launchGuarded(open(self, opened)); }));
    }
    if (hasMore_) {
        auto* more = appButton(ButtonVariant::text, t("llm.project_inbox.load_more"), QStringLiteral("llm_project_inbox_load_more"));
        more->setAutoDefault(false);
        // Disabled while an append runs, matching the guard at the top of load.
        more->setEnabled(!loadingMore_);
        connect(more, &QPushButton::clicked, this, [self] { launchGuarded(load(self, true)); });
        parts_.listColumn->addWidget(more, 0, Qt::AlignHCenter);
    }
    // Takes up the spare height so that a few rows stay at the top.
    parts_.listColumn->addStretch(1);
}

} // namespace tolvane
