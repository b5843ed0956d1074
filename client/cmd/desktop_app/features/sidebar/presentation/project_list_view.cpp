/*
 * Draws the sidebar's project column from the model and redraws it whenever the model signals a
 * change. A redraw picks one of three stacked pages (placeholders, failure, sections); only the
 * sections page goes on to sync the project rows and take a fresh set of inputs. Row widgets are
 * kept by project id across redraws, so they are updated and moved rather than rebuilt, while the
 * collapsed projects are remembered in this view alone. What the user does comes back through
 * callbacks, which change the view's own state, ask the model to reload, or start the thread
 * actions and menu flows as guarded coroutines.
 */
#include "features/sidebar/presentation/project_list_view.h"

#include "features/sidebar/presentation/live_announcement.h"
#include "features/sidebar/presentation/project_display.h"
#include "features/sidebar/presentation/project_list_item.h"
#include "features/sidebar/presentation/project_menu_flows.h"
#include "features/sidebar/presentation/sidebar_glyph.h"
#include "features/sidebar/presentation/sidebar_task_actions.h"
#include "features/sidebar/presentation/task_sidebar_sections.h"
#include "features/sidebar/presentation/thread_lifecycle_reconciliation_banner.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/text/themed_text.h"

#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr int kPlaceholderRows = 3;
constexpr double kShimmerLeading = 40;
constexpr double kShimmerTitle = 140;
constexpr double kShimmerSubtitle = 90;
constexpr double kEmptyIconSize = 48;
constexpr int kEmptyButtonMaxWidth = 220;
constexpr double kErrorIconSize = 32;

// The widget comes back without a parent; the constructor's stack takes it over. The closing
// stretch keeps the tiles at the top instead of spreading them over the height.
QWidget* placeholderRows()
{
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    for (int i = 0; i < kPlaceholderRows; ++i) {
        column->addWidget(new ShimmerListTile(kShimmerLeading, kShimmerTitle, kShimmerSubtitle));
    }
    column->addStretch();
    return new ShimmerLoading(rows);
}

QWidget* failureBlock()
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("project_list_load_failed"));
    auto* column = new QVBoxLayout(block);
    column->addStretch();
    column->addWidget(sidebarGlyph(QStringLiteral("error_outline"), kErrorIconSize,
                          [](const ThemeData& t) { return statusVisualOf(t).error; }),
        0, Qt::AlignHCenter);
    // The block itself carries the text as its accessible name, since rebuild hands the block, not
    // the label inside it, to announceLive.
    const QString text = tolvane::tr(QStringLiteral("common.load_failed"), QStringLiteral("加载失败"));
    block->setAccessibleName(text);
    addAlignedText(column, themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignHCenter);
    column->addStretch();
    return block;
}

} // namespace

// The model and the actions are held by reference and must outlive the view. All three pages have
// to be in the stack before the first rebuild, which switches between them.
ProjectListView::ProjectListView(SidebarModel& model, ThreadBranchActions& actions, std::function<void()> onCreateProject,
    QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , actions_(actions)
    , onCreateProject_(std::move(onCreateProject))
{
    setObjectName(QStringLiteral("project_list"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    column->addWidget(new ThreadLifecycleReconciliationBanner(QStringLiteral("sidebar"), std::nullopt, model_, actions_));
    auto* stackHost = new QWidget;
    stack_ = new QStackedLayout(stackHost);
    placeholders_ = placeholderRows();
    failure_ = failureBlock();
    sections_ = new TaskSidebarSections;
    stack_->addWidget(placeholders_);
    stack_->addWidget(failure_);
    stack_->addWidget(sections_);
    column->addWidget(stackHost, 1);
    connect(&model_, &SidebarModel::changed, this, &ProjectListView::rebuild);
    // The signal covers later changes only, so the state the model already has is drawn here.
    rebuild();
}

void ProjectListView::rebuild()
{
    const ProjectListState& projects = model_.projects();
    // An error counts only while there is no list: a reload that fails after a good load keeps the
    // old projects on screen.
    if (projects.hasError() && !projects.hasValue()) {
        // Guards the announcement. The model may change many times during one failure, but the
        // failure is announced only on the switch to this page. The placeholders were added first
        // and so start as the current page, which means a failure at construction is announced
        // too.
        if (stack_->currentWidget() != failure_) {
            stack_->setCurrentWidget(failure_);
            announceLive(failure_);
        }
        return;
    }
    if (!projects.hasValue()) {
        stack_->setCurrentWidget(placeholders_);
        return;
    }
    stack_->setCurrentWidget(sections_);
    buildProjectRows(projects.value());

    const ChatProject* current = model_.currentProject();
    TaskSidebarSections::Inputs in;
    in.projection = model_.projection();
    // Without a current project both ids are empty strings.
    in.currentProjectId = current ? current->id : QString();
    in.currentThreadId = current ? current->threadId : QString();
    in.onSelect = [this](const ThreadSidebarEntry& entry) {
        QCoro::Task<bool> selecting = actions_.selectThread(entry.project.id, entry.thread);
        launchGuarded(std::move(selecting));
    };
    in.onRename = [this](const ThreadSidebarEntry& entry) { launchGuarded(renameSidebarTask(this, actions_, entry.thread)); };
    in.onLifecycle = [this](const ThreadSidebarEntry& entry, llm::ThreadLifecycleAction action) {
        launchGuarded(mutateSidebarTask(this, actions_, entry.thread, action));
    };
    in.onFocusProject = [this](const QString& projectId) { focusProject(projectId); };
    in.onRetry = [this] { model_.reloadProjection(); };
    in.isRunning = [this](const llm::Thread& thread) { return model_.isRunning(thread); };
    sections_->setInputs(std::move(in));
}

// Gathers what one row shows. With three loaded tasks the count is 3 and the subtitle is the task
// count text with 3 filled in; until the tasks have loaded, taskCount is left alone and the
// subtitle comes from the project.
ProjectSidebarProjectRow::Inputs ProjectListView::rowInputs(const ChatProject& project)
{
    const ChatProject* current = model_.currentProject();
    const AsyncValue<Threads> tasks = model_.projectTasks(project.id);
    ProjectSidebarProjectRow::Inputs in;
    in.projectId = project.id;
    in.displayName = projectDirectoryName(project);
    if (tasks.hasValue()) {
        in.taskCount = int(tasks.value().size());
        in.subtitle = tolvane::tr(QStringLiteral("llm.sidebar.project_task_count"), QStringLiteral("{count} 个任务"),
            {{QStringLiteral("count"), in.taskCount}});
    } else {
        in.subtitle = projectSubtitle(project);
    }
    in.isCurrent = current && current->id == project.id;
    // The set holds the collapsed projects, not the open ones, so a project seen for the first
    // time starts expanded.
    in.isExpanded = !collapsed_.contains(project.id);
    // The callback carries the state shown when the row was built. The rebuild after a toggle
    // supplies a new callback with the opposite value.
    in.onToggle = [this, id = project.id, expanded = in.isExpanded] { toggleProject(id, expanded); };
    // The project is captured by copy, as the list it came from may be replaced before the menu is
    // used.
    in.onAction = [this, project](const QString& action) { handleAction(action, project); };
    return in;
}

// Brings the row widgets in line with the list: reuse or create, put in order, then drop what is
// no longer listed. The host's layout must be a QVBoxLayout, because the cast below does not check
// it.
void ProjectListView::buildProjectRows(const ProjectList& projects)
{
    QLayout* rows = sections_->projectRowsHost()->layout();
    if (projects.empty()) {
        for (const QPointer<ProjectListItem>& item : items_) {
            if (item) {
                // deleteLater waits for the event loop, so hiding makes the row vanish at once,
                // and a handler of that row still running can finish.
                item->hide();
                item->deleteLater();
            }
        }
        items_.clear();
        if (!empty_) {
            empty_ = new QWidget;
            empty_->setObjectName(QStringLiteral("project_list_empty"));
            auto* column = columnLayout(empty_, {16, 24, 16, 24});
            column->addWidget(sidebarGlyph(QStringLiteral("folder_open"), kEmptyIconSize,
                                  [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; }),
                0, Qt::AlignHCenter);
            addAlignedText(column, themedLabel(tolvane::tr(QStringLiteral("project.empty")), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignHCenter);
            QPushButton* create = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("llm.new_project")),
                QStringLiteral("llm_new_project_empty"));
            setButtonIcon(create, AppIcon::add);
            create->setMaximumWidth(kEmptyButtonMaxWidth);
            connect(create, &QPushButton::clicked, this, [this] {
                if (onCreateProject_) {
                    onCreateProject_();
                }
            });
            column->addWidget(create, 0, Qt::AlignHCenter);
            rows->addWidget(empty_);
        }
        return;
    }
    if (empty_) {
        empty_->hide();
        empty_->deleteLater();
    }
    QSet<QString> listed;
    auto* box = static_cast<QVBoxLayout*>(rows);
    int index = 0;
    for (const ChatProject& project : projects) {
        listed.insert(project.id);
        // operator[] adds a null pointer for an unknown id, so a new project and one whose widget
        // is gone both take the creating branch. The reference holds only until the next insertion
        // into items_.
        QPointer<ProjectListItem>& item = items_[project.id];
        if (!item) {
            item = new ProjectListItem(project, rowInputs(project), model_, actions_);
        } else {
            item->update(project, rowInputs(project));
        }
        // In list order, moving only what moved.
        if (box->indexOf(item) != index) {
            // A new item has index -1 and lands here too; removeWidget then has nothing to take
            // out. With A, B, C laid out and B gone from the list, C sits at 2 while index is 1,
            // so C moves up and B is left behind it for the sweep below.
            box->removeWidget(item);
            box->insertWidget(index, item);
        }
        item->show();
        ++index;
    }
    for (auto it = items_.begin(); it != items_.end();) {
        if (!listed.contains(it.key())) {
            if (it.value()) {
                it.value()->hide();
                it.value()->deleteLater();
            }
            // erase already returns the next entry, so only the other branch advances the
            // iterator.
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
}

void ProjectListView::focusProject(const QString& projectId)
{
    // An id without a row gives null and the request is dropped.
    if (ProjectListItem* found = items_.value(projectId)) {
        found->row()->setFocus(Qt::OtherFocusReason);
    }
}

// The flag is the state before the click: true collapses the project, false opens it again.
void ProjectListView::toggleProject(const QString& projectId, bool expanded)
{
    if (expanded) {
        collapsed_.insert(projectId);
    } else {
        collapsed_.remove(projectId);
    }
    // The model knows nothing of collapsed projects and sends no signal for them, so the redraw is
    // started by hand.
    rebuild();
}

// An unknown action does nothing. Both coroutines take the project by value, because the reference
// may belong to a row callback that a later rebuild replaces while they are suspended.
void ProjectListView::handleAction(const QString& action, const ChatProject& project)
{
    if (action == QLatin1String("rename")) {
        showProjectRenameDialog(this, model_, actions_, project);
    } else if (action == QLatin1String("ai_rename")) {
        launchGuarded(localRenameProject(this, model_, actions_, project));
    } else if (action == QLatin1String("delete")) {
        launchGuarded(confirmProjectDelete(this, model_, actions_, project));
    }
}

} // namespace tolvane
