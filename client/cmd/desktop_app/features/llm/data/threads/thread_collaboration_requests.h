#pragma once

// The collaboration requests between threads of one project, checked before sending.

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// One message as the collaboration dialog composes it; the dialog keeps `requestId` for all its
// attempts.
struct AgentMessageDraft {
    std::string requestId;
    std::string sourceThreadId;
    std::string targetThreadId;
    QString correlationId;
    QString replyToMessageId;
    llm::AgentMessageKind kind = llm::AGENT_MESSAGE_KIND_USER_GUIDANCE;
    QString content;
    bool triggerTurn = true;
};

struct ThreadCollaborationFilter {
    llm::AgentMessageDirection direction = llm::AGENT_MESSAGE_DIRECTION_ALL;
    bool unreadOnly = false;
    bool needsAttentionOnly = false;
};

class ThreadCollaborationRequests {
public:
    static constexpr int kPageSize = 20;
    static constexpr int kMaxReadMessages = 100;

    // Throws LlmRequestError for blank ids or content, one thread on both ends or an unspecified
    // kind; checked before the target is read.
    static void checkDraft(const AgentMessageDraft& draft);
    // `target` is the target thread as just read; the send is refused (LlmRequestError) when it
    // is not the draft's target, belongs to another project than `projectId`, or the draft breaks
    // the rules (blank ids or content, one thread on both ends, an unspecified kind).
    static llm::SendAgentMessageRequest send(const AgentMessageDraft& draft, const llm::Thread& target,
        const std::string& projectId);
    static llm::ListThreadCollaborationRequest listPage(const std::string& threadId,
        const ThreadCollaborationFilter& filter, const std::string& pageToken = {});
    // 1 to 100 ids once trimmed, cleaned of empty ones and repeats.
    static llm::MarkAgentMessagesReadRequest markRead(const std::string& threadId, const QStringList& messageIds);
    static llm::WatchThreadCollaborationRequest watch(const std::string& threadId,
        std::int64_t afterActivitySequence);
};

} // namespace tolvane
