#pragma once

// What the memory history dialog reads from its scope: the memory service, the import gateway and
// file source (tests override these), and the history of each project.
//
//   ProjectMemoryHistoryNotifier& history = ref.read(projectMemoryHistoryProvider(projectId));

#include "features/thread_tools/memory/project_memory_history_notifier.h"
#include "features/thread_tools/memory/project_memory_import_gateway.h"
#include "features/thread_tools/memory/project_memory_import_source.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

class ProjectMemoryService;

extern const Provider<ProjectMemoryService*> projectMemoryServiceProvider;
extern const Provider<std::shared_ptr<ProjectMemoryImportGateway>> projectMemoryImportGatewayProvider;
extern const Provider<std::shared_ptr<ProjectMemoryImportFileSource>> projectMemoryImportSourceProvider;
extern const NotifierProviderFamily<ProjectMemoryHistoryNotifier, QString> projectMemoryHistoryProvider;

} // namespace tolvane
