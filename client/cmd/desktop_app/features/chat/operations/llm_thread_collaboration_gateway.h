/*
 * Declares two plain functions that return objects the caller holds, a shared pager and a solely
 * owned watch, and two coroutines that return data from the reply.
 */
#pragma once

// The engine's thread collaboration gateway over the thread service.

#include "features/chat/operations/thread_collaboration_gateway.h"

namespace tolvane {

class LlmThreadCollaborationGateway : public ThreadCollaborationGateway {
public:
    static constexpr std::chrono::seconds kCallTimeout{15};
    // Twice the ordinary limit, applied to the send alone; the target read before it uses
    // kCallTimeout.
    static constexpr std::chrono::seconds kSendTimeout{30};

    explicit LlmThreadCollaborationGateway(const ChannelProvider& channels);

    std::shared_ptr<ThreadCollaborationPager> collaborationPages(std::string threadId,
        ThreadCollaborationFilter filter) override;
    std::unique_ptr<ThreadCollaborationWatch> watchThreadCollaboration(std::string threadId,
        std::int64_t activityCursor, ThreadCollaborationWatch::Handlers handlers) override;
    QCoro::Task<std::int32_t> markAgentMessagesRead(std::string threadId, QStringList messageIds) override;
    QCoro::Task<llm::AgentMessage> sendThreadMessage(ThreadMessageDraft draft) override;

private:
    // Kept by reference: the provider must outlive the gateway.
    const ChannelProvider& channels_;
    ThreadGrpcService threads_;
};

} // namespace tolvane
