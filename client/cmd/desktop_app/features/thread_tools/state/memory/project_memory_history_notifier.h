#pragma once

// All memories of one project, active and revoked, expired ones included, in the node agent's
// order. Loads when created; reload() keeps the list on screen while the next one comes, and a
// reply overtaken by a newer reload is dropped.
//
//   auto& history = ref.read(projectMemoryHistoryProvider(projectId));
//   if (const auto* shown = history.state().valueOrNull()) draw(shown->memories);

#include "features/chat/operations/project_memory.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

namespace tolvane {

class ProjectMemoryService;

struct ProjectMemoryHistory {
    std::vector<ProjectMemory> memories;
    int generation = 0;   // one per completed load: a new list is always a change

    bool operator==(const ProjectMemoryHistory& other) const { return generation == other.generation; }
};

class ProjectMemoryHistoryNotifier : public Notifier<AsyncValue<ProjectMemoryHistory>> {
    Q_OBJECT
public:
    ProjectMemoryHistoryNotifier(ProjectMemoryService& service, QString projectId);

    void reload();

private:
    QCoro::Task<void> load(int sequence);

    ProjectMemoryService& service_;
    const QString projectId_;
    int sequence_ = 0;
    int generation_ = 0;
};

} // namespace tolvane
