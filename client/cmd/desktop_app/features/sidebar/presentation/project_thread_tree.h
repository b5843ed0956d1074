#pragma once

// A project's tasks under its expanded row: a thin bar while loading, a retry row when the list
// failed, else one indented task row per active root user thread of the project.
//
//   auto* tree = new ProjectThreadTree(project, model, actions, [row] { row->setFocus(); });

#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/presentation/thread_branch_actions.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tolvane {

class ProjectThreadTree : public QWidget {
    Q_OBJECT
public:
    static constexpr double kIndent = 32;

    ProjectThreadTree(ChatProject project, SidebarModel& model, ThreadBranchActions& actions,
        std::function<void()> focusProject, QWidget* parent = nullptr);

    void setProject(ChatProject project);
    // The threads the tree shows out of a listing.
    static Threads visibleThreads(const ChatProject& project, const Threads& listed);

private:
    void rebuild();

    ChatProject project_;
    SidebarModel& model_;
    ThreadBranchActions& actions_;
    std::function<void()> focusProject_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
};

} // namespace tolvane
