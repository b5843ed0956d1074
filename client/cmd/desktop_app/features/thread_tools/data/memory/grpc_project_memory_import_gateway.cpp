/*
 * Forwards both import steps to the project memory service, moving the arguments on and awaiting
 * the answer, so a failure in the service reaches the caller unchanged. The service is held by
 * reference and not owned, so it must outlive the gateway and its running tasks.
 */
#include "features/thread_tools/data/memory/grpc_project_memory_import_gateway.h"

#include "features/chat/operations/project_memory_service.h"

namespace tolvane {

GrpcProjectMemoryImportGateway::GrpcProjectMemoryImportGateway(ProjectMemoryService& service)
    : service_(service)
{
}

QCoro::Task<ProjectMemoryImportPreview> GrpcProjectMemoryImportGateway::preview(QByteArray bytes, std::string projectId)
{
    QCoro::Task<ProjectMemoryImportPreview> previewing = service_.previewProjectMemoryImport(std::move(bytes), std::move(projectId));
    co_return co_await previewing;
}

QCoro::Task<std::vector<ProjectMemory>> GrpcProjectMemoryImportGateway::import(ProjectMemoryImportPreview preview,
    std::string projectId)
{
    QCoro::Task<std::vector<ProjectMemory>> importing = service_.importProjectMemories(std::move(preview), std::move(projectId));
    co_return co_await importing;
}

} // namespace tolvane
