#pragma once

// The path from the root task to the current thread, above the conversation while the current
// thread is a sub-thread; each step selects its thread. Nothing while loading, on failure, or
// for a root task.
//
//   auto* crumb = new ThreadBreadcrumb(project, model, actions);

#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/presentation/thread_branch_actions.h"

#include <QWidget>

class QHBoxLayout;

namespace tolvane {

class ThreadBreadcrumb : public QWidget {
    Q_OBJECT
public:
    ThreadBreadcrumb(ChatProject project, SidebarModel& model, ThreadBranchActions& actions, QWidget* parent = nullptr);

    void setProject(ChatProject project);
    bool isStripShown() const { return strip_ != nullptr; }

private:
    void rebuild();

    ChatProject project_;
    SidebarModel& model_;
    ThreadBranchActions& actions_;
    QHBoxLayout* holder_;
    QWidget* strip_ = nullptr;
};

} // namespace tolvane
