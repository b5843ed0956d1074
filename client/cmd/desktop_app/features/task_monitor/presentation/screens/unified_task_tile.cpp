/*
 * Shows one task as a row and keeps it in step with the live task map. A change of the map reaches
 * follow(), which copies the task into task_ and has apply() set every text and visibility from
 * that copy. The buttons that change a task go through run(), which holds the busy flag for the
 * length of one operation and swaps the buttons for a spinner. The operations do not touch the row
 * themselves: what they change shows once the map reports it.
 */
#include "features/task_monitor/presentation/screens/unified_task_tile.h"

#include "features/task_monitor/domain/models/task_display_window.h"
#include "features/task_monitor/state/unified_task_providers.h"
#include "features/task_monitor/presentation/screens/task_graph_dialog.h"
#include "features/task_monitor/presentation/screens/task_monitor_texts.h"
#include "features/task_monitor/presentation/screens/task_progress_bar.h"
#include "features/task_monitor/presentation/screens/task_status_icon.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kActionBox = 32;
constexpr int kActionGlyph = 18;
constexpr int kStatusIconSize = 20;
constexpr double kTitleSize = 13;
constexpr double kSubtitleSize = 11;
// The spinner sits in a box as large as one button: 32 less 6 on each side leaves a circle of 20.
constexpr int kSpinnerInset = 6;

QToolButton* actionButton(const QString& glyph, const QString& tooltip, const QString& key = {})
{
    auto* button = appIconButton(IconButtonVariant::standard, glyph, tooltip, key);
    button->setFixedSize(kActionBox, kActionBox);
    button->setIconSize(QSize(kActionGlyph, kActionGlyph));
    return button;
}

// Awaits one operation, reports its failure and then clears the busy flag. It is a free function
// holding its arguments in its own coroutine frame, so it can finish after the tile is gone. The
// operation must be held here too: a lambda's coroutine reads its captures through the closure,
// which has to live until the coroutine ends.
QCoro::Task<void> runGuarded(QPointer<UnifiedTaskTile> tile, ProviderContainer* scope,
    std::function<QCoro::Task<void>()> operation, std::function<void(bool)> setBusy)
{
    try {
        co_await operation();
    } catch (...) {
        // The scope is reached only while the tile lives; when the tile went during the await, the
        // failure is not reported.
        if (tile) {
            try {
                scope->read(appFeedbackProvider)
                    .error(tolvane::tr(QStringLiteral("task_monitor.operation_failed"), std::nullopt,
                              {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
            } catch (...) {
                // Nothing more to tell; the busy flag is cleared below all the same.
            }
        }
    }
    // Reached after success and failure alike, as nothing leaves the catch block above; otherwise
    // the tile would keep its spinner and refuse further actions.
    if (tile)
        setBusy(false);
}

} // namespace

// Builds every part once, the alternatives for the subtitle included; from then on apply() only
// shows, hides and fills them, so the button pointers handed out stay the same for the tile's
// life.
UnifiedTaskTile::UnifiedTaskTile(ProviderContainer& scope, QString taskId, QWidget* parent)
    : QWidget(parent), scope_(scope), taskId_(std::move(taskId))
{
    setObjectName(QStringLiteral("unified_task_tile_") + taskId_);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    row_ = new QWidget(this);
    outer->addWidget(row_);
    auto* layout = rowLayout(row_, {16, 4, 8, 4}, 12);

    icon_ = new TaskStatusIcon(MonitorTaskStatus::pending, kStatusIconSize, row_);
    layout->addWidget(icon_, 0, Qt::AlignVCenter);

    auto* column = columnLayout(2);
    title_ = themedElidedLabel(QString(), 1, sizeLook(kTitleSize, 400, onSurface()));
    column->addWidget(title_);
    retryLine_ = themedLabel(QString(), sizeLook(kSubtitleSize, 400, [](const ThemeData& theme) {
        return statusVisualOf(theme).warning;
    }));
    retryLine_->setWordWrap(false);
    column->addWidget(retryLine_);
    failure_ = themedElidedLabel(QString(), 2, sizeLook(kSubtitleSize, 400, [](const ThemeData& theme) {
        return statusVisualOf(theme).error;
    }));
    column->addWidget(failure_);
    progressRow_ = new QWidget(row_);
    auto* progress = rowLayout(progressRow_, {0, 0, 0, 0}, 8);
    bar_ = new TaskProgressBar(4, 4, [](const ThemeData& theme) { return theme.colorScheme.primary; },
                               [](const ThemeData& theme) { return semanticColorsOf(theme).surfaceSubtle; });
    progress->addWidget(bar_, 1, Qt::AlignVCenter);
    percent_ = themedLabel(QString(), sizeLook(kSubtitleSize, 400, [](const ThemeData& theme) {
        return semanticColorsOf(theme).textSecondary;
    }));
    percent_->setWordWrap(false);
    progress->addWidget(percent_, 0, Qt::AlignVCenter);
    column->addWidget(progressRow_);
    layout->addLayout(column, 1);

    actions_ = new QWidget(row_);
    auto* buttons = rowLayout(actions_, {0, 0, 0, 0}, 0);
    graph_ = actionButton(QStringLiteral("account_tree"), tolvane::tr(QStringLiteral("task_monitor.graph.title")),
                          taskGraphButtonKey(taskId_));
    cancel_ = actionButton(QStringLiteral("cancel"), tolvane::tr(QStringLiteral("task_monitor.cancel")));
    error_ = actionButton(QStringLiteral("info"), tolvane::tr(QStringLiteral("task_monitor.view_error")));
    retry_ = actionButton(QStringLiteral("refresh"), tolvane::tr(QStringLiteral("task_monitor.retry")));
    delete_ = actionButton(QStringLiteral("delete"), tolvane::tr(QStringLiteral("task_monitor.delete")));
    for (QToolButton* button : {graph_, cancel_, error_, retry_, delete_})
        buttons->addWidget(button);
    layout->addWidget(actions_, 0, Qt::AlignVCenter);

    // The spinner's box starts empty and hidden; setBusy() puts the circle in when it is first
    // needed.
    spinner_ = new QWidget(row_);
    spinner_->setFixedSize(kActionBox, kActionBox);
    rowLayout(spinner_, {kSpinnerInset, kSpinnerInset, kSpinnerInset, kSpinnerInset});
    spinner_->hide();
    layout->addWidget(spinner_, 0, Qt::AlignVCenter);

    connect(graph_, &QToolButton::clicked, this, [this] { openGraph(); });
    connect(cancel_, &QToolButton::clicked, this, [this] {
        // The button lies in the row that apply() hides without a task, so a user's click finds
        // one. The task is copied because task_ may change or empty while the call is under way,
        // and the operation captures the scope instead of the tile for the same reason.
        const TaskSnapshotInfo task = *task_;
        ProviderContainer* scope = &scope_;
        run([scope, task]() -> QCoro::Task<void> { co_await cancelUnifiedTask(*scope, task.id, task.spaceId); });
    });
    connect(retry_, &QToolButton::clicked, this, [this] {
        // Copied as for cancel, so the retry keeps the id and space of the task that was clicked.
        const TaskSnapshotInfo task = *task_;
        ProviderContainer* scope = &scope_;
        run([scope, task]() -> QCoro::Task<void> { co_await retryUnifiedTask(*scope, task.id, task.spaceId); });
    });
    connect(delete_, &QToolButton::clicked, this, [this] { confirmDelete(); });
    connect(error_, &QToolButton::clicked, this, [this] { showErrorDetails(); });

    subscription_ = scope_.listen(unifiedTaskMapProvider, this, [this] { follow(); });
    follow();
    // Needed when the map does not hold the task at the start: follow() then compares empty with
    // empty and returns early, and without this call the row would stay visible with blank texts.
    apply();
}

// Runs on every change of the map, whichever task it concerns, and so compares before it touches
// any widget.
void UnifiedTaskTile::follow()
{
    const TaskSnapshotInfo* current = scope_.read(unifiedTaskMapProvider).state().find(taskId_);
    std::optional<TaskSnapshotInfo> next;
    if (current != nullptr)
        next = *current;
    // The creation time is compared besides the equality, so a task differing only there is taken
    // over too. Two empty values count as unchanged; when next holds a task, the equality before
    // it ensures that task_ holds one as well.
    if (next == task_ && (!next || next->createdAt == task_->createdAt))
        return;
    task_ = std::move(next);
    apply();
}

void UnifiedTaskTile::apply()
{
    row_->setVisible(task_.has_value());
    if (!task_) {
        // The tile shrinks to nothing instead of hiding itself, because its own visibility belongs
        // to whoever places it: the tile cache calls show() and hide() on it.
        setFixedHeight(0);
        return;
    }
    // Undoes the fixed height of 0, which set both the minimum and the maximum, so a task that
    // comes back to the map gets its full row again.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const TaskSnapshotInfo& task = *task_;
    icon_->setStatus(task.status);
    title_->setText(taskTitle(task));
    const bool retrying = task.status == MonitorTaskStatus::retrying;
    const bool failed = task.status == MonitorTaskStatus::failed || task.status == MonitorTaskStatus::retryExhausted;
    retryLine_->setVisible(retrying);
    failure_->setVisible(failed);
    // Exactly one of the three subtitle parts is visible: a task has one status, and progress
    // stands for every status that is neither retrying nor failed, finished and waiting ones
    // included.
    progressRow_->setVisible(!retrying && !failed);
    if (retrying) {
        const QString notice = task.nextRetryAt
            ? tolvane::tr(QStringLiteral("task_monitor.retrying.next_at"), std::nullopt,
                 {{QStringLiteral("time"), task.nextRetryAt->toLocalTime().toString(QStringLiteral("HH:mm:ss"))}})
            : tolvane::tr(QStringLiteral("task_monitor.retrying.waiting"));
        retryLine_->setText(joinedParts({notice, tolvane::tr(QStringLiteral("task_monitor.retrying.count"), std::nullopt,
                                                             {{QStringLiteral("count"), task.retryCount}})},
                                        QStringLiteral(" · ")));
    } else if (failed) {
        failure_->setText(taskFailureText(task));
    } else {
        // The bar takes a fraction where the task holds a percentage: 45 becomes 0.45.
        bar_->setValue(task.progress / 100.0);
        percent_->setText(formatPercent(task.progress / 100, 1));
    }
    // Each button follows the task's state by itself, and the graph button stays throughout. Being
    // busy does not matter here, since setBusy() hides the container and leaves these flags alone,
    // so an update during an operation shows correctly afterwards.
    cancel_->setVisible(task.isActive());
    error_->setVisible(failed);
    retry_->setVisible(failed);
    delete_->setVisible(task.isTerminal());
}

QString UnifiedTaskTile::progressText() const
{
    // Visibility is asked relative to the tile, so the answer also holds while the tile itself is
    // hidden or its window is not shown. Without a task the hidden row makes the text empty.
    return progressRow_->isVisibleTo(this) ? percent_->text() : QString();
}

QString UnifiedTaskTile::subtitleText() const
{
    if (retryLine_->isVisibleTo(this))
        return retryLine_->text();
    if (failure_->isVisibleTo(this))
        return failure_->text();
    return progressText();
}

// Swaps the buttons and the spinner, which share one place in the row. The circle is created on
// the first busy state and kept for later ones, so tiles that never run an action do not carry
// one.
void UnifiedTaskTile::setBusy(bool busy)
{
    busy_ = busy;
    if (busy && spinner_->findChild<CircularProgress*>() == nullptr) {
        spinner_->layout()->addWidget(
            new CircularProgress(kActionBox - 2 * kSpinnerInset, 2, schemeColorOf(&ColorScheme::primary), spinner_));
    }
    actions_->setVisible(!busy);
    spinner_->setVisible(busy);
}

// Starts an operation unless one is running; a second request is dropped, not queued.
void UnifiedTaskTile::run(std::function<QCoro::Task<void>()> operation)
{
    if (busy_)
        return;
    // Set before the launch: a coroutine may run to its end without suspending, and its
    // setBusy(false) must come after this.
    setBusy(true);
    QPointer<UnifiedTaskTile> self(this);
    launchGuarded(runGuarded(self, &scope_, std::move(operation), [self](bool busy) {
        if (self)
            self->setBusy(busy);
    }));
}

// Asks first and deletes only on a plain yes. The task is copied when the dialog opens, so the
// answer applies to the task named in it even if the map changes meanwhile.
void UnifiedTaskTile::confirmDelete()
{
    if (!task_ || busy_)
        return;
    const TaskSnapshotInfo task = *task_;
    auto* dialog = AppDialog::openConfirmDanger(this, tolvane::tr(QStringLiteral("task_monitor.confirm_delete")),
        tolvane::tr(QStringLiteral("task_monitor.confirm_delete_message"), std::nullopt,
           {{QStringLiteral("name"), taskTitle(task)}}));
    dialog->setObjectName(QStringLiteral("task_monitor_confirm_delete"));
    QPointer<UnifiedTaskTile> self(this);
    connect(dialog, &ResponsiveDialog::answered, this, [self, task](std::optional<bool> answer) {
        // A dialog closed without an answer gives an empty value, which differs from true just as
        // a no does.
        if (!self || answer != true)
            return;
        ProviderContainer* scope = &self->scope_;
        // run() checks the busy flag again, as the check above dates from when the dialog was
        // opened.
        self->run([scope, task]() -> QCoro::Task<void> { co_await deleteUnifiedTask(*scope, task.id, task.spaceId); });
    });
}

void UnifiedTaskTile::showErrorDetails()
{
    if (!task_)
        return;
    // The same text as the failure line, which the row cuts to two lines; it is read once, so an
    // open dialog does not follow later changes.
    auto* dialog = AppDialog::openInfo(this, tolvane::tr(QStringLiteral("task_monitor.error_details")), taskFailureText(*task_),
                                       tolvane::tr(QStringLiteral("common.ok")));
    dialog->setObjectName(QStringLiteral("task_monitor_error_details"));
}

void UnifiedTaskTile::openGraph()
{
    if (!task_)
        return;
    // The graph is opened from the root found in the current map, so a subtask's button and its
    // root's button lead to the same graph.
    const QString root = findRootId(task_->id, scope_.read(unifiedTaskMapProvider).state());
    showTaskGraphDialog(this, scope_, root, task_->spaceId);
}

} // namespace tolvane
