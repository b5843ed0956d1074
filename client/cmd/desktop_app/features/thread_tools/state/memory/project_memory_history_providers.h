#pragma once

// What the memory history dialog reads from its scope: the memory service, the import gateway
// (tests override these), the history of each project, and what else reloads after a change to a
// project's memories. The import's file source, which opens the platform's panel, is given beside
// the dialog (memory/project_memory_import_source.h).
//
//   ProjectMemoryHistoryNotifier& history = ref.read(projectMemoryHistoryProvider(projectId));

#include "features/thread_tools/state/memory/project_memory_history_notifier.h"
#include "features/thread_tools/data/memory/project_memory_import_gateway.h"

#include "core/state/provider.h"

#include <functional>
#include <memory>

namespace tolvane {

class ProjectMemoryService;
class ProviderContainer;

// Reloads the views of other areas that show the current project's memories, after a forget, an
// import or a rebuild in the dialog. The app's wiring gives it; on its own nothing else reloads.
using ProjectMemoriesChanged = std::function<void(ProviderContainer& scope)>;

extern const Provider<ProjectMemoryService*> projectMemoryServiceProvider;
extern const Provider<std::shared_ptr<ProjectMemoryImportGateway>> projectMemoryImportGatewayProvider;
extern const NotifierProviderFamily<ProjectMemoryHistoryNotifier, QString> projectMemoryHistoryProvider;
extern const Provider<ProjectMemoriesChanged> projectMemoriesChangedProvider;

} // namespace tolvane
