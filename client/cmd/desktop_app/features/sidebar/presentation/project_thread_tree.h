#pragma once

// A project's tasks under its expanded row: a thin bar while loading, a retry row when the list
// failed, else one indented task row per active root user thread of the project. Built once:
// the row of a task is kept and set to the task's new values in place.
//
//   auto* tree = new ProjectThreadTree(project, model, actions, [row] { row->setFocus(); });

#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/presentation/task_sidebar_thread_row.h"
#include "features/sidebar/presentation/thread_branch_actions.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <functional>
#include <memory>

class QProgressBar;
class QVBoxLayout;

namespace tolvane {

class ProjectThreadTree : public QWidget {
    Q_OBJECT
public:
    static constexpr double kIndent = 32;

    ProjectThreadTree(ChatProject project, SidebarModel& model, ThreadBranchActions& actions,
        std::function<void()> focusProject, QWidget* parent = nullptr);
    ~ProjectThreadTree() override;

    void setProject(ChatProject project);
    // The threads the tree shows out of a listing.
    static Threads visibleThreads(const ChatProject& project, const Threads& listed);

private:
    using Rows = KeyedWidgets<brivanta::facade::llm::Thread, TaskSidebarThreadRow>;

    void showTasks();
    TaskSidebarThreadRow::Inputs rowInputs(const brivanta::facade::llm::Thread& thread);

    ChatProject project_;
    SidebarModel& model_;
    ThreadBranchActions& actions_;
    std::function<void()> focusProject_;
    QVBoxLayout* column_;
    QWidget* failure_;
    QProgressBar* loading_;
    QWidget* list_;
    QVBoxLayout* rows_;
    std::unique_ptr<Rows> threads_;
};

} // namespace tolvane
