/*
 * Shows one project's tasks by switching between three prebuilt parts: a retry line, a loading bar
 * and the list of rows. Each change signal from the model leads to showTasks(), which reads the
 * project's tasks anew, picks the part and, when there is a listing, filters it and syncs the rows
 * by thread id. User actions go the other way, through callbacks made in rowInputs() that start
 * coroutines on the branch actions. The model and the actions are held by reference and must
 * outlive the tree.
 */
#include "features/sidebar/presentation/project_thread_tree.h"

#include "features/sidebar/domain/thread_sidebar_order.h"

#include "features/sidebar/presentation/live_announcement.h"
#include "features/sidebar/presentation/project_display.h"
#include "features/sidebar/presentation/sidebar_glyph.h"
#include "features/sidebar/presentation/sidebar_task_actions.h"
#include "features/sidebar/presentation/task_sidebar_thread_row.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr int kThinBar = 4;
constexpr double kErrorIconSize = 18;

} // namespace

// The order matters at the end: the three parts and threads_ must exist before the first
// showTasks(), which uses them all.
ProjectThreadTree::ProjectThreadTree(ChatProject project, SidebarModel& model, ThreadBranchActions& actions,
    std::function<void()> focusProject, QWidget* parent)
    : QWidget(parent)
    , project_(std::move(project))
    , model_(model)
    , actions_(actions)
    , focusProject_(std::move(focusProject))
    , column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(0, 0, 0, 0);

    failure_ = new QWidget;
    auto* line = rowLayout(failure_, {44, 0, 8, 0});
    line->addWidget(sidebarGlyph(QStringLiteral("error_outline"), kErrorIconSize,
        [](const ThemeData& t) { return statusVisualOf(t).error; }));
    QLabel* failed = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(failed, {}, [] { return tolvane::tr(QStringLiteral("llm.thread_tree.load_failed")); });
    line->addWidget(failed, 1);
    QToolButton* retry = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")), MCPDebugKeys::llmProjectTaskRetry(project_.id));
    retry->setFocusPolicy(Qt::NoFocus);
    // Reads the project id at click time, so the retry follows a later setProject().
    connect(retry, &QToolButton::clicked, this, [this] { model_.reloadProjectTasks(project_.id); });
    line->addWidget(retry);
    column_->addWidget(failure_);

    loading_ = new QProgressBar;
    // An equal minimum and maximum makes the bar a busy indicator without a percentage.
    loading_->setRange(0, 0);
    loading_->setTextVisible(false);
    loading_->setFixedHeight(kThinBar);
    column_->addWidget(loading_);

    list_ = new QWidget;
    list_->setObjectName(MCPDebugKeys::llmProjectTaskTree(project_.id));
    rows_ = columnLayout(list_, {0, 0, 0, 0}, 0);
    column_->addWidget(list_);
    // Explicitly hidden, so none appears along with the parent before showTasks() has chosen one.
    for (QWidget* part : {failure_, static_cast<QWidget*>(loading_), list_}) {
        part->hide();
    }

    // The thread id is the row's identity, so a renamed task keeps its row. make and update both
    // go through rowInputs(), which keeps new and reused rows alike.
    threads_ = std::make_unique<Rows>(Rows::Parts{
        .keyOf = [](const llm::Thread& thread) { return QString::fromStdString(thread.thread_id()); },
        .make = [this](const llm::Thread& thread) { return new TaskSidebarThreadRow(rowInputs(thread)); },
        .update = [this](TaskSidebarThreadRow* row, const llm::Thread& thread) { row->setInputs(rowInputs(thread)); }});
    connect(&model_, &SidebarModel::changed, this, &ProjectThreadTree::showTasks);
    showTasks();
}

ProjectThreadTree::~ProjectThreadTree() = default;

// An equal project costs nothing; a changed one refilters the listing and rebuilds the inputs of
// its rows, which carry the project's display name.
void ProjectThreadTree::setProject(ChatProject project)
{
    if (project == project_) {
        return;
    }
    project_ = std::move(project);
    showTasks();
}

// Keeps the listing's order and drops threads of other projects as well as those that do not count
// as sidebar tasks.
Threads ProjectThreadTree::visibleThreads(const ChatProject& project, const Threads& listed)
{
    Threads shown;
    for (const llm::Thread& thread : listed) {
        if (QString::fromStdString(thread.project_id()) == project.id && isSidebarTask(thread)) {
            shown.push_back(thread);
        }
    }
    return shown;
}

TaskSidebarThreadRow::Inputs ProjectThreadTree::rowInputs(const llm::Thread& thread)
{
    // Every listed project names the thread it would open; only the current project's is the
    // task the conversation shows, so the other trees mark none.
    const ChatProject* current = model_.currentProject();
    const QString currentThreadId = current && current->id == project_.id ? current->threadId : QString();
    TaskSidebarThreadRow::Inputs in;
    in.sectionKey = QStringLiteral("project_") + project_.id;
    in.projectDisplayName = projectDirectoryName(project_);
    in.thread = thread;
    // The empty check keeps a missing current thread from matching a thread whose own id is empty.
    in.isSelected = !currentThreadId.isEmpty() && QString::fromStdString(thread.thread_id()) == currentThreadId;
    in.isRunning = model_.isRunning(thread);
    in.indent = kIndent;
    // Captures the thread by value, because the listing it comes from is a local of showTasks()
    // and is gone when the row is clicked.
    in.onSelect = [this, thread] {
        QCoro::Task<bool> selecting = actions_.selectThread(project_.id, thread);
        launchGuarded(std::move(selecting));
    };
    in.onRename = [this, thread] { launchGuarded(renameSidebarTask(this, actions_, thread)); };
    in.onLifecycle = [this, thread](llm::ThreadLifecycleAction action) {
        launchGuarded(mutateSidebarTask(this, actions_, thread, action));
    };
    in.onFocusProject = focusProject_;
    return in;
}

// Exactly one part is visible afterwards. An error wins even if a value is also present: the list
// is hidden and its rows stay as they were until a listing without error arrives.
void ProjectThreadTree::showTasks()
{
    const AsyncValue<Threads> tasks = model_.projectTasks(project_.id);
    const bool failed = tasks.hasError();
    const bool listed = !failed && tasks.hasValue();
    // Taken before setVisible() changes it, so a failure is announced once, not at each model
    // change while it lasts. isHidden() looks at this widget's own state; a collapsed ancestor
    // does not make it true.
    const bool appears = failed && failure_->isHidden();
    failure_->setVisible(failed);
    if (appears) {
        announceLive(failure_);
    }
    loading_->setVisible(!failed && !tasks.hasValue());
    list_->setVisible(listed);
    if (listed) {
        const Threads shown = visibleThreads(project_, tasks.value());
        placeInOrder(rows_, threads_->sync(QList<llm::Thread>(shown.begin(), shown.end())));
    }
}

} // namespace tolvane
