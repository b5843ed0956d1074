/*
 * Turns the app's drafts, filters and id lists into protobuf requests and throws LlmRequestError
 * before a request exists when the input breaks a rule. Nothing is sent or stored here, so a
 * caller may also build a request just to check its arguments. Sending has two stages: the draft
 * is checked by itself, then against the target thread and the project.
 */
#include "features/llm/data/threads/thread_collaboration_requests.h"

#include "features/llm/data/common/llm_request_error.h"

#include <QSet>

namespace tolvane {

namespace {

bool isBlankRequestText(const std::string& value)
{
    // Trimming makes an id of spaces or tabs count as blank too.
    return QString::fromStdString(value).trimmed().isEmpty();
}

} // namespace

void ThreadCollaborationRequests::checkDraft(const AgentMessageDraft& draft)
{
    if (isBlankRequestText(draft.requestId) || isBlankRequestText(draft.sourceThreadId) || isBlankRequestText(draft.targetThreadId))
        throw LlmRequestError("agent message names no request, source or target");
    if (draft.sourceThreadId == draft.targetThreadId)
        throw LlmRequestError("agent message goes to its own thread");
    if (draft.content.trimmed().isEmpty())
        throw LlmRequestError("agent message is empty");
    // Protobuf enums can hold numbers without a name, so a test for the unspecified value alone
    // would let those through.
    if (!llm::AgentMessageKind_IsValid(draft.kind) || draft.kind == llm::AGENT_MESSAGE_KIND_UNSPECIFIED)
        throw LlmRequestError("agent message kind is unspecified");
}

llm::SendAgentMessageRequest ThreadCollaborationRequests::send(const AgentMessageDraft& draft,
    const llm::Thread& target, const std::string& projectId)
{
    // Repeats the draft check, so a caller that skipped it still cannot build a bad request.
    checkDraft(draft);
    const QString content = draft.content.trimmed();
    // The version set below must come from the thread the message goes to, or the expected version
    // would describe another thread.
    if (target.thread_id() != draft.targetThreadId)
        throw LlmRequestError("target thread read is not the message's target");
    // A blank project is refused first; otherwise it could equal a target thread that carries no
    // project.
    if (isBlankRequestText(projectId) || target.project_id() != projectId)
        throw LlmRequestError("target thread belongs to another project");

    llm::SendAgentMessageRequest request;
    request.set_request_id(draft.requestId);
    request.set_source_thread_id(draft.sourceThreadId);
    request.set_target_thread_id(draft.targetThreadId);
    // The two optional ids are trimmed, so one of only white space goes out as empty instead of
    // being refused.
    request.set_correlation_id(draft.correlationId.trimmed().toStdString());
    request.set_reply_to_message_id(draft.replyToMessageId.trimmed().toStdString());
    request.set_kind(draft.kind);
    request.set_content(content.toStdString());
    request.set_trigger_turn(draft.triggerTurn);
    // The node agent refuses the message when the target changed since it was read.
    request.set_expected_target_version(target.version());
    return request;
}

llm::ListThreadCollaborationRequest ThreadCollaborationRequests::listPage(const std::string& threadId,
    const ThreadCollaborationFilter& filter, const std::string& pageToken)
{
    if (isBlankRequestText(threadId))
        throw LlmRequestError("thread id is empty");
    if (!llm::AgentMessageDirection_IsValid(filter.direction)
        || filter.direction == llm::AGENT_MESSAGE_DIRECTION_UNSPECIFIED)
        throw LlmRequestError("collaboration direction is unspecified");
    llm::ListThreadCollaborationRequest request;
    request.set_thread_id(threadId);
    request.set_direction(filter.direction);
    request.set_page_size(kPageSize);
    // An empty token, the default, asks for the first page.
    request.set_page_token(pageToken);
    request.set_unread_only(filter.unreadOnly);
    request.set_needs_attention_only(filter.needsAttentionOnly);
    return request;
}

llm::MarkAgentMessagesReadRequest ThreadCollaborationRequests::markRead(const std::string& threadId,
    const QStringList& messageIds)
{
    QStringList cleaned;
    // The set only answers whether an id was seen; the list keeps the order in which ids first
    // came.
    QSet<QString> seen;
    for (const auto& id : messageIds) {
        const QString trimmed = id.trimmed();
        if (trimmed.isEmpty() || seen.contains(trimmed))
            continue;
        seen.insert(trimmed);
        cleaned.append(trimmed);
    }
    // The limit applies after cleaning: 120 ids with 30 blanks or repeats leave 90 and pass, while
    // 101 different ones throw.
    if (isBlankRequestText(threadId) || cleaned.isEmpty() || cleaned.size() > kMaxReadMessages)
        throw LlmRequestError("agent message read mutation needs a thread and 1 to 100 ids");
    llm::MarkAgentMessagesReadRequest request;
    request.set_thread_id(threadId);
    for (const auto& id : cleaned)
        request.add_message_ids(id.toStdString());
    return request;
}

llm::WatchThreadCollaborationRequest ThreadCollaborationRequests::watch(const std::string& threadId,
    std::int64_t afterActivitySequence)
{
    if (isBlankRequestText(threadId))
        throw LlmRequestError("thread id is empty");
    llm::WatchThreadCollaborationRequest request;
    request.set_thread_id(threadId);
    request.set_direction(llm::AGENT_MESSAGE_DIRECTION_ALL);
    // A negative position is sent as 0, the same lower bound the cursor keeps.
    request.set_after_activity_sequence(std::max<std::int64_t>(afterActivitySequence, 0));
    return request;
}

} // namespace tolvane
