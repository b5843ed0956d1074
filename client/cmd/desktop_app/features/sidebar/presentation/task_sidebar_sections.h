#pragma once

// The sidebar's one scrolling list: pinned tasks, the projects (their rows are the project
// list's, placed in `projectRowsHost()`), then the recent tasks; with the projection's loading
// bar, its error with retry and the partial-load warning. It publishes the focus controller that
// every row below it registers with. Its parts are built once; the rows of a task are kept and
// set to new inputs in place.
//
//   auto* sections = new TaskSidebarSections;
//   sections->projectRowsHost()->layout()->addWidget(projectItem);
//   sections->setInputs({.projection = model.projection(), ...});

#include "features/sidebar/presentation/sidebar_records.h"
#include "features/sidebar/presentation/task_sidebar_thread_row.h"

#include "core/state/async_value.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class TaskSidebarFocusController;

class TaskSidebarSections : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        AsyncValue<ThreadSidebarProjection> projection;
        QString currentProjectId;
        QString currentThreadId;
        std::function<void(const ThreadSidebarEntry&)> onSelect;
        std::function<void(const ThreadSidebarEntry&)> onRename;
        std::function<void(const ThreadSidebarEntry&, brivanta::facade::llm::ThreadLifecycleAction)> onLifecycle;
        std::function<void(const QString& projectId)> onFocusProject;
        std::function<void()> onRetry;
        std::function<bool(const brivanta::facade::llm::Thread&)> isRunning;
    };

    explicit TaskSidebarSections(QWidget* parent = nullptr);
    ~TaskSidebarSections() override;

    void setInputs(Inputs inputs);
    QWidget* projectRowsHost() const { return projectRows_; }
    TaskSidebarFocusController* focusController() const { return focus_; }
    QScrollArea* scrollArea() const { return scroll_; }

private:
    using Rows = KeyedWidgets<ThreadSidebarEntry, TaskSidebarThreadRow>;

    void showInputs();
    QWidget* heading(const QString& sectionKey, std::function<QString()> label);
    TaskSidebarThreadRow::Inputs threadRowInputs(const ThreadSidebarEntry& entry, const QString& sectionKey);

    Inputs inputs_;
    TaskSidebarFocusController* focus_;
    QScrollArea* scroll_;
    QVBoxLayout* top_;        // pinned, progress, error, warning, projects heading
    QWidget* projectRows_;
    QVBoxLayout* bottom_;     // recent
    QWidget* pinnedHeading_;
    QWidget* loading_;
    QWidget* failure_;
    QWidget* partial_;
    QWidget* recentGap_;
    QWidget* recentHeading_;
    std::unique_ptr<Rows> pinned_;
    std::unique_ptr<Rows> recent_;
};

} // namespace tolvane
