#pragma once

// Pages of a project memory listing: each page is checked (no more items than asked for, a next
// cursor exactly when more follow, a well-formed cursor that did not come before) and the listing
// stops after 100 pages.

#include "features/llm/data/projects/project_grpc_service.h"

#include "brivanta/facade/llm/projects.pb.h"

#include <QCoro/QCoroTask>

#include <set>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ProjectMemoryPages {
public:
    static constexpr int kMaxPages = 100;
    static constexpr int kDigestBytes = 32;

    explicit ProjectMemoryPages(int pageSize) : pageSize_(pageSize) {}

    static bool isValidCursor(const llm::ProjectMemoryCursor& cursor);
    // Throws LlmReplyError for a broken page; true when another page is due after `nextCursor`.
    bool addPage(const llm::ListProjectMemoriesResponse& page);
    const std::vector<llm::ProjectMemoryItem>& items() const { return items_; }

    // Reads every page of `request` (whose cursor must be unset).
    static QCoro::Task<std::vector<llm::ProjectMemoryItem>> listAll(const ProjectGrpcService& projects,
        llm::ListProjectMemoriesRequest request);

private:
    int pageSize_;
    int pages_ = 0;
    std::set<std::string> cursors_;
    std::vector<llm::ProjectMemoryItem> items_;
};

} // namespace tolvane
