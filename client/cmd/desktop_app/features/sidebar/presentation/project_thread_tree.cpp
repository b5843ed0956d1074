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
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QApplication>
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
    connect(&model_, &SidebarModel::changed, this, &ProjectThreadTree::rebuild);
    rebuild();
}

void ProjectThreadTree::setProject(ChatProject project)
{
    if (project == project_) {
        return;
    }
    project_ = std::move(project);
    rebuild();
}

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

void ProjectThreadTree::rebuild()
{
    // Keeps the focused row's place: a rebuild from the same list must not drop the keyboard.
    QString focusedKey;
    if (body_ && body_->isAncestorOf(QApplication::focusWidget())) {
        focusedKey = QApplication::focusWidget()->objectName();
    }
    // Later: the rebuild may come from a click inside one of the old rows.
    if (body_) {
        column_->removeWidget(body_);
        body_->hide();
        body_->deleteLater();
    }
    body_ = new QWidget;
    auto* layout = columnLayout(body_, {0, 0, 0, 0}, 0);
    column_->addWidget(body_);

    const AsyncValue<Threads> tasks = model_.projectTasks(project_.id);
    if (tasks.hasError()) {
        auto* row = new QWidget;
        auto* line = rowLayout(row, {44, 0, 8, 0});
        line->addWidget(sidebarGlyph(QStringLiteral("error_outline"), kErrorIconSize,
            [](const ThemeData& t) { return statusVisualOf(t).error; }));
        line->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.thread_tree.load_failed")),
                            styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
        QToolButton* retry = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
            tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")), MCPDebugKeys::llmProjectTaskRetry(project_.id));
        retry->setFocusPolicy(Qt::NoFocus);
        connect(retry, &QToolButton::clicked, this, [this] { model_.reloadProjectTasks(project_.id); });
        line->addWidget(retry);
        layout->addWidget(row);
        announceLive(row);
        return;
    }
    if (!tasks.hasValue()) {
        auto* bar = new QProgressBar;
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(kThinBar);
        layout->addWidget(bar);
        return;
    }
    auto* list = new QWidget;
    list->setObjectName(MCPDebugKeys::llmProjectTaskTree(project_.id));
    auto* rows = columnLayout(list, {0, 0, 0, 0}, 0);
    layout->addWidget(list);
    const QString displayName = projectDirectoryName(project_);
    // Every listed project names the thread it would open; only the current project's is the
    // task the conversation shows, so the other trees mark none.
    const ChatProject* current = model_.currentProject();
    const QString currentThreadId = current && current->id == project_.id ? current->threadId : QString();
    QWidget* refocus = nullptr;
    for (const llm::Thread& thread : visibleThreads(project_, tasks.value())) {
        TaskSidebarThreadRow::Inputs in;
        in.sectionKey = QStringLiteral("project_") + project_.id;
        in.projectDisplayName = displayName;
        in.thread = thread;
        in.isSelected = !currentThreadId.isEmpty() && QString::fromStdString(thread.thread_id()) == currentThreadId;
        in.isRunning = model_.isRunning(thread);
        in.indent = kIndent;
        in.onSelect = [this, thread] {
            QCoro::Task<bool> selecting = actions_.selectThread(project_.id, thread);
            launchGuarded(std::move(selecting));
        };
        in.onRename = [this, thread] { launchGuarded(renameSidebarTask(this, actions_, thread)); };
        in.onLifecycle = [this, thread](llm::ThreadLifecycleAction action) {
            launchGuarded(mutateSidebarTask(this, actions_, thread, action));
        };
        in.onFocusProject = focusProject_;
        auto* row = new TaskSidebarThreadRow(std::move(in));
        rows->addWidget(row);
        if (!focusedKey.isEmpty() && row->objectName() == focusedKey) {
            refocus = row;
        }
    }
    if (refocus) {
        refocus->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace tolvane
