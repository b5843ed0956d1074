#pragma once

// The engine's project memory operations over the project service: listing with pages,
// forgetting, confirming, revoking and correcting one memory (each refused by the node agent when
// the memory changed meanwhile), previewing and importing a memory file, rebuilding the index and
// reading the concept graph. Replies that contradict the memory rules fail whole.
//
//   auto memories = co_await LLMGrpcService::instance().memory().listProjectMemories(projectId);
//   co_await service.revokeProjectMemory(memories.front(), projectId);

#include "features/chat/operations/project_memory.h"

#include "features/llm/data/projects/project_grpc_service.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class ProjectMemoryPages;

// Which memories a listing asks for.
struct ProjectMemoryQuery {
    bool includeExpired = false;
    int pageSize = 50;
    std::vector<ProjectMemoryStatus> statuses{ProjectMemoryStatus::active};
    std::vector<ProjectMemoryTrust> trustLevels;
};

class ProjectMemoryService {
public:
    static constexpr std::chrono::seconds kCallTimeout{15};
    static constexpr std::chrono::seconds kLongCallTimeout{30};

    explicit ProjectMemoryService(const ChannelProvider& channels);

    QCoro::Task<std::vector<ProjectMemory>> listProjectMemories(std::string projectId, ProjectMemoryQuery query = {});
    // A page size outside 1..200 is refused before any call.
    QCoro::Task<ProjectMemoryPage> listProjectMemoriesPage(std::optional<ProjectMemoryCursor> cursor,
        std::string projectId, ProjectMemoryQuery query);
    QCoro::Task<void> forgetProjectMemory(ProjectMemory memory, std::string projectId);
    // Confirms the memory: its trust becomes verified.
    QCoro::Task<ProjectMemory> setProjectMemoryTrust(ProjectMemory memory, std::string projectId);
    QCoro::Task<ProjectMemory> revokeProjectMemory(ProjectMemory memory, std::string projectId);
    QCoro::Task<void> correctProjectMemory(QString correctedText, ProjectMemory memory, std::string projectId);
    QCoro::Task<ProjectMemoryImportPreview> previewProjectMemoryImport(QByteArray fileBytes, std::string projectId);
    QCoro::Task<std::vector<ProjectMemory>> importProjectMemories(ProjectMemoryImportPreview preview,
        std::string projectId);
    QCoro::Task<ProjectMemoryIndexRebuildReport> rebuildProjectMemoryIndex(std::string projectId);
    QCoro::Task<ProjectConceptGraph> getProjectConceptGraph(std::string projectId);

    // Throws LlmReplyError with the rule the item breaks.
    static ProjectMemory mapMemory(const llm::ProjectMemoryItem& item);

private:
    QCoro::Task<ProjectMemoryPage> fetchPage(llm::ListProjectMemoriesRequest request, ProjectMemoryPages& pages);

    const ChannelProvider& channels_;
    ProjectGrpcService projects_;
};

} // namespace tolvane
