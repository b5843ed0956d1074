#pragma once

// The sidebar's top line: "new task" filling the width (disabled without a callback) and the
// add-workspace button.
//
//   auto* header = new TaskSidebarHeader([this] { newTask(); }, [this] { addWorkspace(); });
//   header->setNewTask({});   // disabled while the project list reloads or failed

#include <QWidget>

#include <functional>

class QPushButton;
class QToolButton;

namespace tolvane {

class TaskSidebarHeader : public QWidget {
    Q_OBJECT
public:
    TaskSidebarHeader(std::function<void()> onNewTask, std::function<void()> onAddWorkspace, QWidget* parent = nullptr);

    void setNewTask(std::function<void()> onNewTask);
    QPushButton* newTaskButton() const { return newTask_; }
    QToolButton* addWorkspaceButton() const { return addWorkspace_; }

private:
    std::function<void()> onNewTask_;
    std::function<void()> onAddWorkspace_;
    QPushButton* newTask_;
    QToolButton* addWorkspace_;
};

} // namespace tolvane
