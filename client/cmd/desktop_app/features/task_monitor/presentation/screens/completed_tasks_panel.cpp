/*
 * Lists the finished tasks under a toolbar with their count and two ways to clear them, or shows
 * an empty view when there are none. A change of completedTaskListProvider schedules showTasks,
 * which refills the one column from the tile cache. One button calls clearTerminal on the shared
 * task map at once; the other asks first, then purge awaits purgeTerminalTasks and makes the same
 * call afterwards. Neither edits the list's widgets itself.
 */
#include "features/task_monitor/presentation/screens/completed_tasks_panel.h"

#include "features/task_monitor/state/task_providers.h"
#include "features/task_monitor/state/unified_task_providers.h"
#include "features/task_monitor/presentation/screens/task_tile_cache.h"
#include "features/task_monitor/presentation/screens/unified_task_tile.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The colour given here is for the glyph alone; the caller sets the text's colour with a style
// sheet.
QPushButton* toolbarButton(const QString& glyph, const QString& label, const QString& key, ColorFn color)
{
    auto* button = appButton(ButtonVariant::text, label, key);
    setButtonGlyph(button, glyph, color);
    button->setIconSize(QSize(16, 16));
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    return button;
}

} // namespace

CompletedTasksPanel::CompletedTasksPanel(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), tiles_(new TaskTileCache(scope, this))
{
    setObjectName(QStringLiteral("task_monitor_completed_panel"));
    auto* layout = columnLayout(this, {0, 0, 0, 0});

    empty_ = taskPanelEmptyView(QStringLiteral("task_monitor_no_history"), QStringLiteral("history"),
        QStringLiteral("task_monitor.no_history"));
    layout->addWidget(empty_);

    filled_ = new QWidget(this);
    auto* filledLayout = columnLayout(filled_, {0, 0, 0, 8}, 0);
    auto* toolbar = rowLayout({16, 6, 16, 6}, 0);
    count_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                         QStringLiteral("task_monitor_history_count"));
    toolbar->addWidget(count_);
    toolbar->addStretch(1);
    clearDisplay_ = toolbarButton(QStringLiteral("visibility_off"), tolvane::tr(QStringLiteral("task_monitor.clear_display")),
                                  QStringLiteral("task_monitor_clear_display"), onSurfaceVariant());
    // The style sheet holds a fixed colour value, so it has to be written again whenever the theme
    // changes.
    watchTheme(clearDisplay_, [button = clearDisplay_] {
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; }").arg(themeOf(button).colorScheme.onSurfaceVariant.name()));
    });
    toolbar->addWidget(clearDisplay_);
    toolbar->addSpacing(4);
    // Glyph and text both take the theme's error colour, which sets this button apart from the
    // milder one beside it.
    const ColorFn danger = [](const ThemeData& theme) { return statusVisualOf(theme).error; };
    clearHistory_ = toolbarButton(QStringLiteral("delete_forever"), tolvane::tr(QStringLiteral("task_monitor.clear_history")),
                                  QStringLiteral("task_monitor_clear_history"), danger);
    watchTheme(clearHistory_, [button = clearHistory_] {
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(statusVisual(button).error.name()));
    });
    toolbar->addWidget(clearHistory_);
    filledLayout->addLayout(toolbar);
    scroll_ = framelessScrollArea(filled_);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    filledLayout->addWidget(scroll_, 1);
    layout->addWidget(filled_);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("task_monitor_completed_list"));
    list_ = columnLayout(content, {0, 0, 0, 0}, 0);
    // Takes the spare height, so a short history stays at the top of the view.
    list_->addStretch(1);
    replaceScrollContent(scroll_, content);

    // Clears the finished tasks from the in-app map without a question and without calling
    // purgeTerminalTasks.
    connect(clearDisplay_, &QPushButton::clicked, this, [this] { scope_.read(unifiedTaskMapProvider).clearTerminal(); });
    connect(clearHistory_, &QPushButton::clicked, this, [this] { askToPurge(); });
    subscription_ = scope_.listen(completedTaskListProvider, this, [this] { rebuilds_.schedule(); });
    // The first pass needs all the widgets above, so it stays at the end.
    rebuilds_.runNow();
}

CompletedTasksPanel::~CompletedTasksPanel()
{
    // Done here, before the QWidget base deletes the child widgets.
    delete tiles_;
}

bool CompletedTasksPanel::isShowingEmptyView() const
{
    // The widget's own flag is right even while the whole panel is off screen, as on a tab that is
    // not chosen.
    return !empty_->isHidden();
}

QString CompletedTasksPanel::countText() const
{
    return count_->text();
}

void CompletedTasksPanel::rebuildNow()
{
    rebuilds_.runNow();
}

// Exactly one of the two views is left visible. Every finished task gets a tile, with no window as
// in the group cards of the active tab.
void CompletedTasksPanel::showTasks()
{
    const QList<TaskSnapshotInfo>& tasks = scope_.read(completedTaskListProvider);
    empty_->setVisible(tasks.isEmpty());
    filled_->setVisible(!tasks.isEmpty());
    count_->setText(tolvane::tr(QStringLiteral("task_monitor.history_count"), std::nullopt,
                                {{QStringLiteral("count"), int(tasks.size())}}));
    tiles_->beginRebuild();
    QList<QWidget*> shown;
    shown.reserve(tasks.size());
    for (const TaskSnapshotInfo& task : tasks)
        shown.append(tiles_->tile(QStringLiteral("completed"), task.id));
    // The tiles are in their layout before endRebuild closes the pass.
    placeInOrder(list_, shown);
    tiles_->endRebuild();
}

// Nothing is deleted here; the work starts when the dialog reports its answer.
void CompletedTasksPanel::askToPurge()
{
    DangerOptions options;
    options.confirmLabel = tolvane::tr(QStringLiteral("task_monitor.confirm_clear"));
    options.cancelLabel = tolvane::tr(QStringLiteral("task_monitor.cancel"));
    options.confirmKey = QStringLiteral("task_monitor_confirm_clear");
    auto* dialog = AppDialog::openConfirmDanger(this, tolvane::tr(QStringLiteral("task_monitor.clear_history")),
                                                tolvane::tr(QStringLiteral("task_monitor.clear_history_confirm")), options);
    dialog->setObjectName(QStringLiteral("task_monitor_purge_dialog"));
    connect(dialog, &ResponsiveDialog::answered, this, [this](std::optional<bool> answer) {
        // The answer may be empty, and an empty optional does not equal true, so both a refusal
        // and a missing answer leave the history alone.
        if (answer == true)
            launchGuarded(purge());
    });
}

QCoro::Task<void> CompletedTasksPanel::purge()
{
    // The panel may be destroyed while the purge is awaited. The guard and the container's address
    // are therefore taken before the first suspension, and no member may be used after it unless
    // self is checked; the container itself has to outlive the coroutine.
    QPointer<CompletedTasksPanel> self(this);
    ProviderContainer* scope = &scope_;
    try {
        const qint64 deleted = co_await purgeTerminalTasks(*scope);
        // Comes before the check of self, because the tasks are deleted by now and the shared map
        // has to follow even if the panel is gone. If the purge throws, this line is skipped and
        // the map keeps its tasks.
        scope->read(unifiedTaskMapProvider).clearTerminal();
        if (!self)
            co_return;
        // The count goes in as text, which keeps the full 64-bit value where a cast to int could
        // cut it.
        scope->read(appFeedbackProvider)
            .success(tolvane::tr(QStringLiteral("task_monitor.cleared_history"), std::nullopt,
                                 {{QStringLiteral("count"), QString::number(deleted)}}));
    } catch (...) {
        // Every exception ends here, so none leaves the coroutine; with the panel gone the failure
        // passes without a message. The exception is turned into text inside the handler, where
        // std::current_exception still refers to it.
        if (self) {
            scope->read(appFeedbackProvider)
                .error(tolvane::tr(QStringLiteral("task_monitor.clear_failed"), std::nullopt,
                                   {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
        }
    }
}

} // namespace tolvane
