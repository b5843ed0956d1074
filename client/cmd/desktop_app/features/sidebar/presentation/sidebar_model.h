#pragma once

// What the sidebar reads: the project list, the current project, the pinned/recent projection,
// each project's task list and a thread's ancestry, and the pending reconciliations. Views
// redraw on `changed()`; reloads are asked for, never patched in.
//
//   connect(&model, &SidebarModel::changed, this, [this] { rebuild(); });
//   if (const auto* tasks = model.projectTasks(project.id).valueOrNull()) show(*tasks);
//   model.reloadProjectTasks(project.id);   // the retry of a failed list

#include "features/sidebar/presentation/sidebar_records.h"

#include "features/chat/projects/project_list_notifier.h"

#include "core/state/async_value.h"

#include <QObject>

#include <optional>
#include <vector>

namespace tolvane {


class SidebarModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual const ProjectListState& projects() const = 0;
    virtual const ChatProject* currentProject() const = 0;
    // Keeps its previous value while it reloads or after a failure.
    virtual AsyncValue<ThreadSidebarProjection> projection() const = 0;
    virtual AsyncValue<Threads> projectTasks(const QString& projectId) const = 0;
    virtual AsyncValue<Threads> ancestry(const QString& threadId) const = 0;
    virtual std::vector<ThreadLifecyclePendingReconciliation> pendingReconciliations() const = 0;
    // A background run of the thread, or the current thread's executing run.
    virtual bool isRunning(const brivanta::facade::llm::Thread& thread) const = 0;
    // The current conversation has a run generating.
    virtual bool isGenerating() const = 0;

    virtual void reloadProjection() = 0;
    virtual void reloadProjectTasks(const QString& projectId) = 0;

signals:
    void changed();
};

} // namespace tolvane
