#pragma once

// The assistant's left sidebar as the chat page places it: the header (new task, add workspace),
// a one-pixel divider, and the project list filling the rest. New task is offered only while the
// project list has a value and is neither reloading nor failed.
//
//   auto* sidebar = new TaskSidebar(model, actions, {.newTask = ..., .addWorkspace = ..., .createProject = ...});

#include <QWidget>

#include <functional>

namespace tolvane {

class ProjectListView;
class SidebarModel;
class TaskSidebarHeader;
class ThreadBranchActions;

class TaskSidebar : public QWidget {
public:
    struct Callbacks {
        std::function<void()> newTask;
        std::function<void()> addWorkspace;
        std::function<void()> createProject;  // the empty project list's button
    };

    TaskSidebar(SidebarModel& model, ThreadBranchActions& actions, Callbacks callbacks, QWidget* parent = nullptr);

    TaskSidebarHeader* header() const { return header_; }
    ProjectListView* list() const { return list_; }

private:
    void followProjects();

    SidebarModel& model_;
    Callbacks callbacks_;
    TaskSidebarHeader* header_;
    ProjectListView* list_;
};

} // namespace tolvane
