/*
 * Lists a thread's checkpoints and runs compaction, retry, preview and restore through the thread
 * gateway. Compaction, retry and preview pass a guard, mark the dialog busy, redraw and start a
 * coroutine; after the gateway replies, the coroutine checks that the dialog still exists and that
 * the routing scope is unchanged. Compaction, retry and restore end a success by loading the list
 * again. render() rebuilds the view from the fields, so a change to them shows after the next call
 * to it. Request ids outlive a failure and are dropped on success, so a repeated attempt carries
 * the same id.
 */
#include "features/thread_tools/checkpoints/thread_checkpoint_dialog.h"

#include "features/thread_tools/checkpoints/checkpoint_card.h"
#include "features/thread_tools/checkpoints/checkpoint_restore_preview_dialog.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/bare_list_scroll.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/thread_tools/common/thread_tools_log.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/thread_gateway.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <stdexcept>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr double kSpinnerSize = 32;
constexpr double kSpinnerStroke = 3;
// These are positions in the stacked widget: buildParts() must add the spinner, the list and the
// empty text in this order, or render() would switch to the wrong page.
enum BodyPage { spinnerPage = 0, listPage = 1, emptyPage = 2 };

// A random UUID of 36 characters, 32 hex digits and 4 hyphens, without the braces Qt adds by
// default.
std::string newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

} // namespace

// Called before the ResponsiveDialog base exists, so it must not touch the dialog's members. The
// widgets that are needed later travel to the second constructor in Parts.
ThreadCheckpointDialog::Parts ThreadCheckpointDialog::buildParts(QWidget* parent)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, kSectionSpacing);
    column->addWidget(themedLabel(t("llm.checkpoint.untrusted_notice"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("llm_checkpoint_notice")));

    auto* tools = new QHBoxLayout;
    auto* compact = appButton(ButtonVariant::tonal, t("llm.checkpoint.compact"), QStringLiteral("llm_checkpoint_compact"));
    setButtonGlyph(compact, QStringLiteral("compress"));
    // Enter in a QDialog can press an auto-default push button; with this off, compaction takes a
    // deliberate press.
    compact->setAutoDefault(false);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("llm_checkpoint_refresh"));
    tools->addWidget(compact);
    tools->addStretch(1);
    tools->addWidget(refresh);
    column->addLayout(tools);

    auto* body = new QStackedWidget;
    body->setObjectName(QStringLiteral("llm_checkpoint_body"));
    auto* spinnerBox = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->addWidget(new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor()), 0, Qt::AlignCenter);
    body->addWidget(spinnerBox);

    const BareListScroll cards = bareListScroll(QStringLiteral("llm_checkpoint_list"), kCardSpacing);
    body->addWidget(cards.scroll);

    auto* empty = themedLabel(t("llm.checkpoint.empty"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
        QStringLiteral("llm_checkpoint_empty"));
    empty->setAlignment(Qt::AlignCenter);
    body->addWidget(empty);
    column->addWidget(body, 1);

    // `content` has no parent yet, so the height is tied to `parent`: the window height times
    // kHeightFactor, with the fraction cut off.
    followWindowHeight(content, parent, [](int window) { return int(window * kHeightFactor); });

    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("llm_checkpoint_close"));
    close->setAutoDefault(false);

    ResponsiveDialogSettings frame = titledDialogSettings(t("llm.checkpoint.title"),
        content, {close}, {.barrierDismissible = true});
    return Parts{frame, compact, refresh, body, cards.list, cards.rows, close};
}

ThreadCheckpointDialog::ThreadCheckpointDialog(QWidget* parent, ProviderContainer& scope, ChatProject project)
    : ThreadCheckpointDialog(parent, scope, std::move(project), buildParts(parent))
{
}

// Two things are called scope here: the parameter is the provider container, while scope_ is the
// routing scope in force when the dialog opens. This code does not assign scope_ again, so load()
// works for that one scope.
ThreadCheckpointDialog::ThreadCheckpointDialog(QWidget* parent, ProviderContainer& scope, ChatProject project,
    Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , container_(scope)
    , project_(std::move(project))
    , parts_(parts)
    , threads_(scope.read(threadGatewayProvider))
    , scope_(scope.read(capabilityRoutingScopeProvider))
{
    setObjectName(QStringLiteral("llm_checkpoint_history"));
    connect(parts_.close, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts_.refresh, &QToolButton::clicked, this, [this] { refresh(); });
    connect(parts_.compact, &QPushButton::clicked, this, [this] { compact(); });
    scopeWatch_ = container_.listen(capabilityRoutingScopeProvider, this, [this] { onScopeChanged(); });
    render();
    // The first frame shows the spinner; the list comes a turn later.
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
}

ThreadCheckpointDialog::~ThreadCheckpointDialog() = default;

// Completes when the dialog has been answered. The answer is dropped, since the work is done while
// the dialog is open.
QCoro::Task<void> ThreadCheckpointDialog::show(QWidget* parent, ProviderContainer& scope, ChatProject project)
{
    QPointer<ThreadCheckpointDialog> dialog = new ThreadCheckpointDialog(parent, scope, std::move(project));
    auto answered = showSelfDeletingDialog(dialog);
    co_await std::move(answered);
}

std::optional<CapabilityRoutingScope> ThreadCheckpointDialog::scopeInForce() const
{
    return container_.read(capabilityRoutingScopeProvider);
}

// An empty scope is not current. Without the first test two empty optionals would compare equal,
// and a dialog without a scope would go on to call the gateway.
bool ThreadCheckpointDialog::isCurrent(const std::optional<CapabilityRoutingScope>& scope) const
{
    return scope && scope == scopeInForce();
}

// False until a first load has succeeded, because loadedScope_ is empty until then.
bool ThreadCheckpointDialog::showsLoadedData() const
{
    return loadedScope_ && loadedScope_ == scopeInForce();
}

void ThreadCheckpointDialog::onScopeChanged()
{
    // The list of another profile or space must not stay on screen for a moment longer.
    if (!showsLoadedData())
        clearView();
    render();
}

// loadedScope_ and the request ids stay. If the scope goes away and comes back, showsLoadedData()
// is true again with no thread and no checkpoints, which is why retry() and compact() also test
// thread_.
void ThreadCheckpointDialog::clearView()
{
    loading_ = false;
    thread_.reset();
    checkpoints_.clear();
}

void ThreadCheckpointDialog::refresh()
{
    launchGuarded(load(Self(this)));
}

// Two calls in a row: the user's threads, to find this one with its current version and active
// checkpoint, then its checkpoints. Fields are filled after both have succeeded, so a failure
// halfway leaves no mixture.
QCoro::Task<void> ThreadCheckpointDialog::load(Self self)
{
    if (!self)
        co_return;
    // Copied, so that both checks after the waits compare with the scope this load began in.
    const std::optional<CapabilityRoutingScope> scope = self->scope_;
    if (!self->isCurrent(scope)) {
        self->clearView();
        self->render();
        co_return;
    }
    self->loading_ = true;
    self->render();
    ThreadGateway* threads = self->threads_;
    AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
    const std::string projectId = self->project_.id.toStdString();
    const std::string threadId = self->project_.threadId.toStdString();
    // A reply that comes after the scope moved on is dropped, and the view is cleared at once
    // rather than left spinning until the next refresh.
    const auto stale = [&] {
        // Must come first: the lines below read the dialog, which may have been destroyed during
        // the wait.
        if (!self)
            return true;
        if (self->isCurrent(scope))
            return false;
        self->clearView();
        self->render();
        return true;
    };
    try {
        QCoro::Task<std::vector<llm::Thread>> listing = threads->listUserThreads(projectId);
        const std::vector<llm::Thread> listed = co_await listing;
        if (stale())
            co_return;
        const auto found = std::find_if(listed.begin(), listed.end(),
            [&](const llm::Thread& thread) { return thread.thread_id() == threadId; });
        // Thrown to reach the catch below, so a thread missing from the listing is logged and
        // reported like a failed call.
        if (found == listed.end())
            throw std::runtime_error("current Thread is unavailable");
        const llm::Thread thread = *found;
        QCoro::Task<std::vector<llm::ThreadCheckpoint>> checkpointListing = threads->listThreadCheckpoints(thread.thread_id());
        std::vector<llm::ThreadCheckpoint> checkpoints = co_await checkpointListing;
        if (stale())
            co_return;
        // True on the first successful load, when loadedScope_ is still empty. Ids made for one
        // scope must not be sent in another.
        if (self->loadedScope_ != scope) {
            self->compactRequestId_.reset();
            self->retryRequestIds_.clear();
            self->restoreRequestIds_.clear();
        }
        self->loadedScope_ = scope;
        self->thread_ = thread;
        self->checkpoints_ = std::move(checkpoints);
        self->loading_ = false;
        self->render();
    } catch (...) {
        logThreadToolFailure(QStringLiteral("加载线程检查点失败"), std::current_exception());
        // thread_ and checkpoints_ are left alone, so after a failed reload the earlier list
        // replaces the spinner.
        if (self && self->isCurrent(scope)) {
            self->loading_ = false;
            self->render();
            feedback.error(t("llm.checkpoint.load_failed"));
        }
    }
}

void ThreadCheckpointDialog::preview(const llm::ThreadCheckpoint& checkpoint)
{
    // One command at a time. A busy checkpoint disables its own card's button, while other cards
    // stay clickable, so this test is what stops a second command.
    if (!isCurrent(loadedScope_) || !busyCheckpointId_.isEmpty())
        return;
    // Set before the launch because a QCoro task starts running at the call. If it finished at
    // once it would clear the mark, and a mark set afterwards would stay.
    busyCheckpointId_ = QString::fromStdString(checkpoint.checkpoint_id());
    render();
    launchGuarded(runPreview(Self(this), checkpoint));
}

// The checkpoint is taken by value: the reference given to preview() belongs to a card that
// render() has just removed and that will be deleted later.
QCoro::Task<void> ThreadCheckpointDialog::runPreview(Self self, llm::ThreadCheckpoint checkpoint)
{
    const std::optional<CapabilityRoutingScope> scope = self->loadedScope_;
    AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
    ThreadGateway* threads = self->threads_;
    bool failed = false;
    try {
        QCoro::Task<llm::ThreadCheckpointRestorePreview> asked =
            threads->previewThreadCheckpointRestore(checkpoint.checkpoint_id(), checkpoint.thread_id());
        const llm::ThreadCheckpointRestorePreview preview = co_await asked;
        // If the scope changed during the wait, the reply is dropped without a message and the
        // code goes on to the clean-up below.
        if (self && self->isCurrent(scope)) {
            QPointer<ResponsiveDialog> shown = new CheckpointRestorePreviewDialog(self, preview,
                [self](CheckpointRestorePreviewDialog* dialog) {
                    // The restore runs as a task of its own while this one waits for the preview
                    // to close. It gets a guarded pointer to the preview, which the user may close
                    // before the reply.
                    launchGuarded(runRestore(self, QPointer<ResponsiveDialog>(dialog), dialog->preview()));
                });
            shown->setObjectName(QStringLiteral("llm_checkpoint_preview_dialog"));
            shown->setAttribute(Qt::WA_DeleteOnClose);
            shown->show();
            QCoro::Task<std::optional<bool>> closed = AppDialog::answerOf(shown);
            // Waiting here keeps the busy mark for as long as the preview is open, so refresh and
            // compact stay disabled behind it.
            co_await closed;
        }
    } catch (...) {
        failed = true;
        logThreadToolFailure(QStringLiteral("预览检查点恢复失败"), std::current_exception());
    }
    if (failed)
        feedback.error(t("llm.checkpoint.preview_failed"));
    // Reached after a closed preview, a dropped reply and a failure alike; without it the dialog
    // would stay busy.
    if (self) {
        self->busyCheckpointId_.clear();
        self->render();
    }
}

// Takes its own copy of the preview, so `checkpoint` below refers into this coroutine and stays
// valid after the preview dialog is gone.
QCoro::Task<void> ThreadCheckpointDialog::runRestore(Self self, QPointer<ResponsiveDialog> previewDialog,
    llm::ThreadCheckpointRestorePreview preview)
{
    if (!self || !self->isCurrent(self->loadedScope_))
        co_return;
    const std::optional<CapabilityRoutingScope> scope = self->loadedScope_;
    AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
    const llm::ThreadCheckpoint& checkpoint = preview.checkpoint();
    // operator[] adds an empty string for a checkpoint not tried before, and that is filled with a
    // new id. After a failure the entry remains, so the next press sends the same id.
    std::string& requestId = self->restoreRequestIds_[checkpoint.checkpoint_id()];
    if (requestId.empty())
        requestId = newRequestId();
    // Copied so that the call does not depend on the map entry, which load() may clear.
    const std::string sentId = requestId;
    try {
        QCoro::Task<llm::RestoreThreadCheckpointResult> restoring = self->threads_->restoreThreadCheckpoint(
            checkpoint.checkpoint_id(), preview.history_revision(), preview.thread_version(), sentId,
            checkpoint.thread_id());
        co_await restoring;
    } catch (...) {
        logThreadToolFailure(QStringLiteral("恢复检查点失败"), std::current_exception());
        feedback.error(t("llm.checkpoint.restore_failed"));
        // The preview dialog is left open, so the user can press restore again.
        co_return;
    }
    if (!self || !self->isCurrent(scope))
        co_return;
    // The restore is done, so a later one of the same checkpoint must get a new id. Closing the
    // preview then lets the waiting runPreview() continue and clear the busy mark.
    self->restoreRequestIds_.erase(checkpoint.checkpoint_id());
    if (previewDialog)
        previewDialog->finishWith(true);
    feedback.success(t("llm.checkpoint.restore_success"));
    QCoro::Task<void> reload = load(self);
    co_await reload;
}

void ThreadCheckpointDialog::retry(const llm::ThreadCheckpoint& checkpoint)
{
    if (!isCurrent(loadedScope_) || !thread_ || !busyCheckpointId_.isEmpty())
        return;
    busyCheckpointId_ = QString::fromStdString(checkpoint.checkpoint_id());
    render();
    launchGuarded(runRetry(Self(this), checkpoint));
}

QCoro::Task<void> ThreadCheckpointDialog::runRetry(Self self, llm::ThreadCheckpoint checkpoint)
{
    // Both optionals read here, loadedScope_ and thread_, are filled: retry() tested them, and the
    // task starts inside that call.
    const CapabilityRoutingScope scope = *self->loadedScope_;
    AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
    std::string& requestId = self->retryRequestIds_[checkpoint.checkpoint_id()];
    if (requestId.empty())
        requestId = newRequestId();
    // Copied because a reload or clearView() can replace thread_ during the wait. The version sent
    // is the one from the last load.
    const llm::Thread thread = *self->thread_;
    try {
        QCoro::Task<llm::ThreadCheckpoint> retried = self->threads_->retryThreadCheckpoint(
            thread.version(), checkpoint.checkpoint_id(), requestId, scope, thread.thread_id());
        co_await retried;
        // After a change of scope a success stays silent and its id stays in the map.
        if (self && self->isCurrent(scope)) {
            self->retryRequestIds_.erase(checkpoint.checkpoint_id());
            feedback.success(t("llm.checkpoint.retry_success"));
            QCoro::Task<void> reload = load(self);
            co_await reload;
        }
    } catch (...) {
        logThreadToolFailure(QStringLiteral("重试检查点失败"), std::current_exception());
        if (self && self->isCurrent(scope))
            feedback.error(t("llm.checkpoint.retry_failed"));
    }
    if (self) {
        self->busyCheckpointId_.clear();
        self->render();
    }
}

void ThreadCheckpointDialog::compact()
{
    if (!isCurrent(loadedScope_) || !thread_ || !busyCheckpointId_.isEmpty())
        return;
    if (!compactRequestId_)
        compactRequestId_ = newRequestId();
    // No checkpoint is being worked on, so this constant stands in to make the busy text
    // non-empty.
    busyCheckpointId_ = kManualBusyId;
    render();
    launchGuarded(runCompact(Self(this)));
}

// Relies on compact() for a filled scope, thread and request id. The id is reset on success, so
// the next compaction counts as a new request.
QCoro::Task<void> ThreadCheckpointDialog::runCompact(Self self)
{
    const CapabilityRoutingScope scope = *self->loadedScope_;
    AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
    const llm::Thread thread = *self->thread_;
    try {
        QCoro::Task<llm::ThreadCheckpoint> compacted = self->threads_->compactThread(
            thread.version(), scope, thread.thread_id(), self->compactRequestId_);
        co_await compacted;
        if (self && self->isCurrent(scope)) {
            self->compactRequestId_.reset();
            feedback.success(t("llm.checkpoint.compact_success"));
            QCoro::Task<void> reload = load(self);
            co_await reload;
        }
    } catch (...) {
        logThreadToolFailure(QStringLiteral("压缩线程失败"), std::current_exception());
        if (self && self->isCurrent(scope))
            feedback.error(t("llm.checkpoint.compact_failed"));
    }
    if (self) {
        self->busyCheckpointId_.clear();
        self->render();
    }
}

void ThreadCheckpointDialog::render()
{
    const bool shown = showsLoadedData();
    const bool idle = busyCheckpointId_.isEmpty();
    parts_.compact->setEnabled(shown && thread_ && idle);
    // Does not depend on loaded data, so the user can try again after a first load that failed.
    parts_.refresh->setEnabled(idle);

    // Out of the tree at once (so nothing finds a stale card), deleted later: the click that led
    // here may still be running inside one of its buttons.
    clearLayout(parts_.listColumn);
    if (loading_) {
        parts_.body->setCurrentIndex(spinnerPage);
        return;
    }
    // An empty list, a scope that is no longer the loaded one and a failed first load all end on
    // this page.
    if (!shown || checkpoints_.empty()) {
        parts_.body->setCurrentIndex(emptyPage);
        return;
    }
    const std::string active = thread_ ? thread_->active_checkpoint_id() : std::string();
    Self self(this);
    // The callbacks test the dialog before using it, because cards outlive the redraw that removes
    // them.
    const CheckpointCard::Actions actions{
        [self](const llm::ThreadCheckpoint& checkpoint) { if (self) self->retry(checkpoint); },
        [self](const llm::ThreadCheckpoint& checkpoint) { if (self) self->preview(checkpoint); }};
    for (const llm::ThreadCheckpoint& checkpoint : checkpoints_) {
        // With no active checkpoint the id is empty, and the middle test keeps a card from
        // matching it.
        const bool isActive = thread_ && !active.empty() && active == checkpoint.checkpoint_id();
        const bool isBusy = busyCheckpointId_ == QString::fromStdString(checkpoint.checkpoint_id());
        parts_.listColumn->addWidget(new CheckpointCard(checkpoint, isActive, isBusy, actions));
    }
    parts_.listColumn->addStretch(1);
    parts_.body->setCurrentIndex(listPage);
}

} // namespace tolvane
