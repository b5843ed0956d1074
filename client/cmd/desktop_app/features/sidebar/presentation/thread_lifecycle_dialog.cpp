/*
 * Lists a project's threads under one lifecycle filter and lets the user change or purge them.
 * renderList() draws everything from filter_, loading_, threads_ and busyThreadId_, so a change to
 * these is followed by a call to it. The actions are coroutines that can outlast the dialog, so
 * each takes a QPointer to it before its first wait and checks that before touching members again.
 * loadGeneration_ lets only the newest load write its result, and busyThreadId_ lets only one
 * change run at a time.
 */
#include "features/sidebar/presentation/thread_lifecycle_dialog.h"

#include "features/sidebar/presentation/sidebar_log.h"
#include "features/sidebar/presentation/thread_lifecycle_reconciliation_banner.h"
#include "features/sidebar/presentation/thread_lifecycle_tile.h"
#include "features/sidebar/presentation/thread_purge_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr int kGap = 12;
constexpr double kProgressSize = 32;
constexpr double kProgressStroke = 3;

struct FilterChip {
    llm::ThreadLifecycleFilter filter;
    QString word;
};

// The order matters: the buttons are created from this array, and button i is later matched with
// entry i. The word ends both the translation key and the button's key.
const std::array<FilterChip, 3>& filterChips()
{
    static const std::array<FilterChip, 3> chips{{
        {llm::THREAD_LIFECYCLE_FILTER_ACTIVE, QStringLiteral("active")},
        {llm::THREAD_LIFECYCLE_FILTER_ARCHIVED, QStringLiteral("archived")},
        {llm::THREAD_LIFECYCLE_FILTER_DELETED, QStringLiteral("deleted")},
    }};
    return chips;
}

} // namespace

// Carries the widgets from buildParts() to the private constructor, because the base class needs
// the finished frame before any member of the dialog exists.
struct ThreadLifecycleDialog::Parts {
    ResponsiveDialogSettings frame;
    QList<QPushButton*> chips;
    QVBoxLayout* list;
    QPushButton* close;
};

// Runs before the base class is constructed, so it can use no member of the dialog. That is why
// signals are connected in the private constructor and not here.
ThreadLifecycleDialog::Parts ThreadLifecycleDialog::buildParts(const ChatProject& project, SidebarModel& model,
    ThreadBranchActions& actions)
{
    Parts parts;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("llm_thread_lifecycle"));
    body->setFixedHeight(kHeight);
    auto* column = columnLayout(body, {0, 0, 0, 0}, kGap);
    auto* chipRow = new QWidget;
    chipRow->setObjectName(QStringLiteral("llm_thread_lifecycle_filter"));
    auto* chips = rowLayout(chipRow, {0, 0, 0, 0});
    for (const FilterChip& chip : filterChips()) {
        QPushButton* button = appButton(ButtonVariant::filterChip,
            tolvane::tr(QStringLiteral("llm.thread_lifecycle.filter.") + chip.word),
            QStringLiteral("llm_thread_lifecycle_filter_") + chip.word);
        button->setCheckable(true);
        chips->addWidget(button);
        parts.chips.append(button);
    }
    chips->addStretch();
    column->addWidget(chipRow);
    column->addWidget(new ThreadLifecycleReconciliationBanner(QStringLiteral("dialog"), project.id, model, actions));
    auto* scroll = framelessScrollArea();
    // Not a stop of its own: Tab moves between the rows' controls, and the area brings the one
    // with the focus into sight.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* listHost = new QWidget;
    parts.list = new QVBoxLayout(listHost);
    parts.list->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(listHost);
    column->addWidget(scroll, 1);

    parts.close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("llm_thread_lifecycle_close"));
    parts.frame = titledDialogSettings(tolvane::tr(QStringLiteral("llm.thread_lifecycle.title")), body, {parts.close},
        {.barrierDismissible = true});
    return parts;
}

// The project is copied and not moved: buildParts() reads it in the same argument list, and the
// order in which arguments are evaluated is not fixed.
ThreadLifecycleDialog::ThreadLifecycleDialog(QWidget* parent, ChatProject project, SidebarModel& model,
    ThreadBranchActions& actions)
    : ThreadLifecycleDialog(parent, project, model, actions, buildParts(project, model, actions))
{
}

// Takes over the widgets from the parts and connects them, which is possible only now that the
// dialog itself exists.
ThreadLifecycleDialog::ThreadLifecycleDialog(QWidget* parent, ChatProject project, SidebarModel& model,
    ThreadBranchActions& actions, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , project_(std::move(project))
    , model_(model)
    , actions_(actions)
    , chips_(parts.chips)
    , list_(parts.list)
{
    for (int i = 0; i < chips_.size(); ++i) {
        const llm::ThreadLifecycleFilter filter = filterChips()[std::size_t(i)].filter;
        connect(chips_[i], &QPushButton::clicked, this, [this, filter] { chooseFilter(filter); });
    }
    connect(parts.close, &QPushButton::clicked, this, [this] { finishWith(false); });
    renderList();
    // The first load runs once the dialog is on screen.
    QTimer::singleShot(0, this, [this] { launchGuarded(load()); });
}

// Starts a load even while another is waiting; the older one then drops its result. Choosing the
// filter already shown simply loads it again.
void ThreadLifecycleDialog::chooseFilter(llm::ThreadLifecycleFilter filter)
{
    filter_ = filter;
    launchGuarded(load());
}

void ThreadLifecycleDialog::renderList()
{
    // A click toggles a checkable button by itself, so the checks are set again from filter_. This
    // keeps the current chip checked when it is clicked a second time. setChecked() does not emit
    // clicked, so no further load starts.
    for (int i = 0; i < chips_.size(); ++i) {
        chips_[i]->setChecked(filterChips()[std::size_t(i)].filter == filter_);
    }
    // This can run from a callback of a tile inside the old body, so the body is hidden at once
    // and deleted only when control is back in the event loop.
    if (listBody_) {
        list_->removeWidget(listBody_);
        listBody_->hide();
        listBody_->deleteLater();
    }
    listBody_ = new QWidget;
    auto* column = columnLayout(listBody_, {0, 0, 0, 0}, 0);
    // Tested before the empty list: load() clears threads_ first, and the "empty" text would
    // otherwise show during each load.
    if (loading_) {
        auto* progress = new CircularProgress(kProgressSize, kProgressStroke, schemeColorOf(&ColorScheme::primary));
        progress->setObjectName(QStringLiteral("llm_thread_lifecycle_loading"));
        column->addStretch();
        column->addWidget(progress, 0, Qt::AlignCenter);
        column->addStretch();
    } else if (threads_.empty()) {
        column->addStretch();
        addAlignedText(column, themedLabel(tolvane::tr(QStringLiteral("llm.thread_lifecycle.empty")),
                              styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("llm_thread_lifecycle_empty")), Qt::AlignCenter);
        column->addStretch();
    } else {
        for (const llm::Thread& thread : threads_) {
            // At most the thread named by busyThreadId_ is drawn as busy. The callbacks hand over
            // the thread, and the coroutines they start take their own copy.
            column->addWidget(new ThreadLifecycleTile(thread, project_.threadId,
                busyThreadId_ == QString::fromStdString(thread.thread_id()),
                [this](const llm::Thread& t, llm::ThreadLifecycleAction action) { launchGuarded(mutate(t, action)); },
                [this](const llm::Thread& t) { launchGuarded(purge(t)); }));
        }
        column->addStretch();
    }
    list_->addWidget(listBody_);
}

// An empty id means that no change is running. The whole list is drawn again, so the tiles pick up
// the new state.
void ThreadLifecycleDialog::setBusy(const QString& threadId)
{
    busyThreadId_ = threadId;
    renderList();
}

// Every call takes the next generation. If the load for "active" is number 1 and a click on
// "archived" starts number 2, then number 1 finds 1 != 2 on its return and leaves the list alone,
// whichever finishes first.
QCoro::Task<void> ThreadLifecycleDialog::load()
{
    QPointer<ThreadLifecycleDialog> self = this;
    const std::uint64_t generation = ++loadGeneration_;
    const llm::ThreadLifecycleFilter filter = filter_;
    loading_ = true;
    threads_.clear();
    renderList();
    try {
        QCoro::Task<Threads> listing = actions_.listProjectThreads(project_.id, filter);
        Threads threads = co_await listing;
        // The pointer has to be tested first, because loadGeneration_ is a member and cannot be
        // read once the dialog is gone. An outdated load also leaves loading_ as it is, since the
        // newer one still needs it.
        if (!self || generation != loadGeneration_) {
            co_return;
        }
        threads_ = std::move(threads);
        loading_ = false;
        renderList();
    } catch (const std::exception& error) {
        // A failure of an outdated load is dropped without a log entry or a message.
        if (!self || generation != loadGeneration_) {
            co_return;
        }
        sidebarLogger().w(QStringLiteral("The lifecycle dialog could not list the project's threads"), {.error = error});
        threads_.clear();
        loading_ = false;
        renderList();
        ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("llm.thread_lifecycle.load_failed")));
    }
}

// Takes the thread by value: load() clears threads_ and the tiles are replaced while this is
// suspended. A call made while another change is running is ignored.
QCoro::Task<void> ThreadLifecycleDialog::mutate(llm::Thread thread, llm::ThreadLifecycleAction action)
{
    if (!busyThreadId_.isEmpty()) {
        co_return;
    }
    QPointer<ThreadLifecycleDialog> self = this;
    const QString threadId = QString::fromStdString(thread.thread_id());
    // Only delete asks first; the other actions start at once.
    if (action == llm::THREAD_LIFECYCLE_ACTION_DELETE) {
        QCoro::Task<std::optional<bool>> asking = AppDialog::confirmDanger(this,
            tolvane::tr(QStringLiteral("llm.thread_lifecycle.delete_confirm_title")),
            tolvane::tr(QStringLiteral("llm.thread_lifecycle.delete_confirm_message")),
            DangerOptions{.confirmLabel = tolvane::tr(QStringLiteral("llm.thread_lifecycle.delete")),
                .cancelLabel = tolvane::tr(QStringLiteral("common.cancel")),
                .confirmKey = MCPDebugKeys::llmThreadLifecycleAction(threadId, QStringLiteral("delete_confirm"))});
        const std::optional<bool> confirmed = co_await asking;
        // The busy check is repeated because another change may have started while the question
        // was open.
        if (confirmed != true || !self || !busyThreadId_.isEmpty()) {
            co_return;
        }
    }
    setBusy(threadId);
    try {
        QCoro::Task<std::optional<ThreadLifecycleReconciliation>> mutating = actions_.mutateLifecycle(thread, action,
            tolvane::tr(QStringLiteral("llm.sidebar.new_task_default"), QStringLiteral("新任务")));
        const std::optional<ThreadLifecycleReconciliation> outcome = co_await mutating;
        // No value means that nothing was changed, so there is neither a message nor a reload. A
        // pending outcome still counts as a change: it shows a warning and loads the list again.
        if (self && outcome) {
            if (*outcome == ThreadLifecycleReconciliation::pending) {
                ScaffoldMessengerX::showWarning(this, tolvane::tr(QStringLiteral("llm.thread_lifecycle.local_reconcile_pending"),
                    QStringLiteral("远端任务已更新，本机列表仍需同步。")));
            } else {
                ScaffoldMessengerX::showSuccess(this, tolvane::tr(QStringLiteral("llm.thread_lifecycle.updated")));
            }
            // load() handles its own exceptions, so a failed reload shows the load message and not
            // the "update failed" one below.
            QCoro::Task<void> reloading = load();
            co_await reloading;
        }
    } catch (const std::exception& error) {
        sidebarLogger().w(QStringLiteral("A lifecycle change from the task manager failed"), {.error = error});
        if (self) {
            ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("llm.thread_lifecycle.update_failed")));
        }
    }
    // Reached after success, an empty outcome and a caught failure alike. Without it the id would
    // stay set and every later change would be refused.
    if (self) {
        setBusy({});
    }
}

// Works like mutate(), but the question also yields the scope, and no value means that the user
// backed out. The version sent along is the one the thread had when it was listed, since the copy
// is not refreshed here.
QCoro::Task<void> ThreadLifecycleDialog::purge(llm::Thread thread)
{
    if (!busyThreadId_.isEmpty()) {
        co_return;
    }
    QPointer<ThreadLifecycleDialog> self = this;
    QCoro::Task<std::optional<llm::ThreadPurgeScope>> asking = ThreadPurgeDialog::show(this, thread);
    const std::optional<llm::ThreadPurgeScope> scope = co_await asking;
    if (!scope || !self || !busyThreadId_.isEmpty()) {
        co_return;
    }
    const QString threadId = QString::fromStdString(thread.thread_id());
    setBusy(threadId);
    try {
        // A fresh id per attempt: a purge is not a retried operation.
        QCoro::Task<llm::ThreadPurgeResult> purging = actions_.purgeThread(thread.version(),
            QUuid::createUuid().toString(QUuid::WithoutBraces), *scope, threadId);
        const llm::ThreadPurgeResult result = co_await purging;
        if (!self) {
            co_return;
        }
        // Any status other than completed and blocked is reported as partial. The list is loaded
        // again after all of them, not only after a completed purge.
        if (result.status() == llm::THREAD_PURGE_STATUS_COMPLETED) {
            ScaffoldMessengerX::showSuccess(this, tolvane::tr(QStringLiteral("llm.thread_purge.completed")));
        } else if (result.status() == llm::THREAD_PURGE_STATUS_BLOCKED) {
            ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("llm.thread_purge.blocked")));
        } else {
            ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("llm.thread_purge.partial")));
        }
        QCoro::Task<void> reloading = load();
        co_await reloading;
    } catch (const std::exception& error) {
        sidebarLogger().w(QStringLiteral("A thread purge failed"), {.error = error});
        if (self) {
            ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("llm.thread_purge.failed")));
        }
    }
    if (self) {
        setBusy({});
    }
}

// Ends when the dialog closes and passes no answer on. The model and the actions are held by
// reference, so they have to stay alive as long as the dialog does.
QCoro::Task<void> ThreadLifecycleDialog::show(QWidget* parent, ChatProject project, SidebarModel& model,
    ThreadBranchActions& actions)
{
    QPointer<ThreadLifecycleDialog> dialog = new ThreadLifecycleDialog(parent, std::move(project), model, actions);
    QCoro::Task<std::optional<bool>> closing = showSelfDeletingDialog(dialog);
    co_await closing;
}

} // namespace tolvane
