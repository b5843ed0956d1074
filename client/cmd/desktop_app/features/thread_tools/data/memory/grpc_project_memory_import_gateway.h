#pragma once

// The import gateway over the engine's ProjectMemoryService (which refuses bad files and unsafe
// plans before or after the call).

#include "features/thread_tools/data/memory/project_memory_import_gateway.h"

namespace tolvane {

class ProjectMemoryService;

class GrpcProjectMemoryImportGateway : public ProjectMemoryImportGateway {
public:
    explicit GrpcProjectMemoryImportGateway(ProjectMemoryService& service);

    QCoro::Task<ProjectMemoryImportPreview> preview(QByteArray bytes, std::string projectId) override;
    QCoro::Task<std::vector<ProjectMemory>> import(ProjectMemoryImportPreview preview, std::string projectId) override;

private:
    ProjectMemoryService& service_;
};

} // namespace tolvane
