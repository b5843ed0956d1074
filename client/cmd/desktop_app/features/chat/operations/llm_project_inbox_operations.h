/*
 * Declares the inbox gateway, whose pagers and read marks go through one inbox service object.
 */
#pragma once

// The engine's project inbox operations over the inbox service.

#include "features/chat/operations/project_inbox_gateway.h"

#include "features/llm/data/inbox/project_inbox_grpc_service.h"

namespace tolvane {

class LlmProjectInboxOperations : public ProjectInboxGateway {
public:
    explicit LlmProjectInboxOperations(const ChannelProvider& channels);

    // Shared ownership lets the pager be kept by several holders while pages load.
    std::shared_ptr<ProjectInboxPager> inboxPages(ProjectInboxQuery query) override;
    QCoro::Task<std::int32_t> markProjectInboxItemsRead(QStringList itemIds, QString projectId) override;

private:
    const ChannelProvider& channels_;
    ProjectInboxGrpcService inbox_;
};

} // namespace tolvane
