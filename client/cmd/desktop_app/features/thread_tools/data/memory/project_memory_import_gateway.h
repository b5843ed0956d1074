#pragma once

// The memory history's two import steps: a preview of a bundle's plan, and the import of exactly
// that previewed plan. The default forwards to the engine's project memory service.

#include "features/chat/operations/project_memory.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <string>
#include <vector>

namespace tolvane {

class ProjectMemoryImportGateway {
public:
    virtual ~ProjectMemoryImportGateway() = default;
    virtual QCoro::Task<ProjectMemoryImportPreview> preview(QByteArray bytes, std::string projectId) = 0;
    virtual QCoro::Task<std::vector<ProjectMemory>> import(ProjectMemoryImportPreview preview, std::string projectId) = 0;
};

} // namespace tolvane
