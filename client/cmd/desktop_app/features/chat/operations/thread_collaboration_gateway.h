#pragma once

// Messages between the threads of one project (delegations, progress, results, guidance, ...)
// for the collaboration views of the run workspace: a thread's activity page by page, new
// activity live, read marks, and sending from one thread to another.
//
//   auto watch = gateway.watchThreadCollaboration(threadId, cursor, {onMessage, onEnded});
//   // destroying `watch` cancels the stream; no handler runs afterwards

#include "features/llm/data/threads/thread_collaboration_pager.h"
#include "features/llm/data/threads/thread_collaboration_watch.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// One message from `sourceThreadId` to `targetThreadId`, both of `projectId`.
struct ThreadMessageDraft {
    std::string requestId;
    std::string projectId;
    std::string sourceThreadId;
    std::string targetThreadId;
    llm::AgentMessageKind kind = llm::AGENT_MESSAGE_KIND_UNSPECIFIED;
    QString content;
    QString correlationId;
    QString replyToMessageId;
    bool triggerTurn = false;
};

class ThreadCollaborationGateway {
public:
    virtual ~ThreadCollaborationGateway() = default;

    // The thread's activity matching `filter`, a page at a time as the user asks for more; the
    // pager stops at a repeated page token and at its bound. Throws LlmRequestError for a blank
    // thread or an unspecified direction. Each load holds the pager, and the gateway outlives them.
    virtual std::shared_ptr<ThreadCollaborationPager> collaborationPages(std::string threadId,
        ThreadCollaborationFilter filter) = 0;
    // Messages after `activityCursor` (0 for all), started; a passing break reopens the stream
    // after the last message delivered.
    virtual std::unique_ptr<ThreadCollaborationWatch> watchThreadCollaboration(std::string threadId,
        std::int64_t activityCursor, ThreadCollaborationWatch::Handlers handlers) = 0;
    // The thread's unread count after the marking.
    virtual QCoro::Task<std::int32_t> markAgentMessagesRead(std::string threadId, QStringList messageIds) = 0;
    // Sent with the target thread's version as just read, so a target that changed refuses it.
    virtual QCoro::Task<llm::AgentMessage> sendThreadMessage(ThreadMessageDraft draft) = 0;
};

} // namespace tolvane
