/*
 * Defines how the memory history's service, import gateway, notifiers and change hook are created.
 * The gateway and the per-project notifiers read the service through ref and declare it as a
 * dependency, instead of going to the global gRPC service themselves.
 */
#include "features/thread_tools/state/memory/project_memory_history_providers.h"

#include "features/thread_tools/data/memory/grpc_project_memory_import_gateway.h"

#include "features/chat/engine/llm_grpc_service.h"

#include "core/state/provider_container.h"

namespace tolvane {

const Provider<ProjectMemoryService*> projectMemoryServiceProvider{"projectMemoryServiceProvider",
    [](Ref&) -> ProjectMemoryService* { return &LLMGrpcService::instance().memory(); }};

const Provider<std::shared_ptr<ProjectMemoryImportGateway>> projectMemoryImportGatewayProvider{
    "projectMemoryImportGatewayProvider",
    [](Ref& ref) -> std::shared_ptr<ProjectMemoryImportGateway> {
        return std::make_shared<GrpcProjectMemoryImportGateway>(*ref.read(projectMemoryServiceProvider));
    },
    {&projectMemoryServiceProvider}};

const NotifierProviderFamily<ProjectMemoryHistoryNotifier, QString> projectMemoryHistoryProvider{
    "projectMemoryHistoryProvider",
    [](Ref& ref, const QString& projectId) {
        return std::make_unique<ProjectMemoryHistoryNotifier>(*ref.read(projectMemoryServiceProvider), projectId);
    },
    {&projectMemoryServiceProvider}};

// The default does nothing yet is callable, so the dialog works where no other view has to be
// reloaded.
const Provider<ProjectMemoriesChanged> projectMemoriesChangedProvider{"projectMemoriesChangedProvider",
    [](Ref&) { return ProjectMemoriesChanged([](ProviderContainer&) {}); }};

} // namespace tolvane
