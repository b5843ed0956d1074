/*
 * Cuts a task map down to the display limits and resolves a task to its root. Tasks are split into
 * open ones, which include paused, and terminal ones. Open tasks are picked first, together with
 * their open ancestors, and the finished ancestors of that pick then go to the front of the
 * terminal queue. A map within both limits comes back as it is; a trimmed one is ordered by
 * priority, open tasks before finished ones.
 */
#include "features/task_monitor/domain/models/task_display_window.h"

#include <algorithm>

namespace tolvane {

namespace {

qint64 createdMs(const TaskSnapshotInfo& task)
{
    return task.createdAt ? task.createdAt->toMSecsSinceEpoch() : 0;  // absent: 1970-01-01 UTC
}

// Preferred ids first, then the later creation, then the greater id.
bool windowPriorityBefore(const TaskSnapshotInfo& a, const TaskSnapshotInfo& b, const QSet<QString>& preferred)
{
    const bool aPreferred = preferred.contains(a.id);
    const bool bPreferred = preferred.contains(b.id);
    if (aPreferred != bPreferred)
        return aPreferred;
    const qint64 aCreated = createdMs(a);
    const qint64 bCreated = createdMs(b);
    if (aCreated != bCreated)
        return aCreated > bCreated;
    return a.id > b.id;
}

} // namespace

TaskMap limitTaskProjectionForDisplay(const TaskMap& tasks, const QSet<QString>& preferredIds)
{
    QList<TaskSnapshotInfo> terminal;
    TaskMap open;
    for (const TaskSnapshotInfo& task : tasks.values()) {
        if (task.isTerminal())
            terminal.append(task);
        else
            open.put(task);
    }
    // Both limits must hold: 20 open and 101 finished tasks still go through the whole selection,
    // which also changes the order of the open ones.
    if (open.size() <= kMaxActiveDisplayTasks && terminal.size() <= kMaxTerminalDisplayTasks)
        return tasks;

    QList<TaskSnapshotInfo> sorted = open.values();
    std::stable_sort(sorted.begin(), sorted.end(), [&preferredIds](const auto& a, const auto& b) {
        return windowPriorityBefore(a, b, preferredIds);
    });
    TaskMap kept;
    for (const TaskSnapshotInfo& task : sorted) {
        if (kept.size() >= kMaxActiveDisplayTasks)
            break;
        // An earlier task may already have brought this one in as its parent.
        if (kept.contains(task.id))
            continue;
        // The pointers lead into `sorted` and `open`, so neither list may change while a chain is
        // in use. The task itself counts towards the length, which leaves room for nine ancestors;
        // the bound also ends a cycle of parent ids.
        QList<const TaskSnapshotInfo*> chain{&task};
        while (chain.size() < kMaxParentChainLength) {
            const auto& parentId = chain.last()->parentId;
            if (!parentId)
                break;
            // Looked up among the open tasks, so a finished parent ends the chain here; the
            // terminal selection below takes care of it.
            const TaskSnapshotInfo* parent = open.find(*parentId);
            if (parent == nullptr || kept.contains(parent->id))
                break;
            chain.append(parent);
        }
        // A chain goes in whole or not at all. With 498 kept, a chain of 3 would make 501 and is
        // skipped, but a later task with a chain of 1 still fits, hence no break.
        if (kept.size() + chain.size() > kMaxActiveDisplayTasks)
            continue;
        // Runs from the topmost ancestor down, so that parents precede their children in the
        // insertion-ordered map.
        for (auto it = chain.crbegin(); it != chain.crend(); ++it)
            kept.put(**it);
    }

    QSet<QString> protectedIds;
    for (const TaskSnapshotInfo& task : kept.values()) {
        const TaskSnapshotInfo* current = &task;
        for (int step = 0; step < kMaxParentChainLength; ++step) {
            if (!current->parentId || current->parentId->isEmpty())
                break;
            // This walk uses the full map, so it passes through finished and open ancestors alike
            // and finds a finished grandparent too.
            const TaskSnapshotInfo* parent = tasks.find(*current->parentId);
            if (parent == nullptr)
                break;
            if (parent->isTerminal())
                protectedIds.insert(parent->id);
            current = parent;
        }
    }
    std::stable_sort(terminal.begin(), terminal.end(), [&](const auto& a, const auto& b) {
        const bool aProtected = protectedIds.contains(a.id);
        const bool bProtected = protectedIds.contains(b.id);
        // Being an ancestor of a kept task outranks even a preferred id, but the limit of finished
        // tasks still applies to these ancestors.
        if (aProtected != bProtected)
            return aProtected;
        return windowPriorityBefore(a, b, preferredIds);
    });
    // No finished task can overwrite an open one, since ids are unique in the map both were split
    // from.
    TaskMap window = kept;
    for (qsizetype i = 0; i < terminal.size() && i < kMaxTerminalDisplayTasks; ++i)
        window.put(terminal.at(i));
    return window;
}

QString findRootId(const QString& id, const TaskMap& tasks)
{
    QString current = id;
    // The bound also ends a cycle of parent ids; the result is then the id reached after the last
    // step.
    for (int depth = 0; depth < kMaxParentChainLength; ++depth) {
        const TaskSnapshotInfo* task = tasks.find(current);
        if (task == nullptr || !task->parentId || task->parentId->isEmpty())
            return current;
        current = *task->parentId;
    }
    return current;
}

} // namespace tolvane
