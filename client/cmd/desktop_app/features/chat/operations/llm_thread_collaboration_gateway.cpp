/*
 * Checks thread collaboration input, then hands it to one thread service as a pager, a live watch
 * or a call. The pager and the watch come from plain functions, so a refusal is thrown at the call
 * itself; in the two coroutines it surfaces when the task is awaited. Sending reads the target
 * thread first and builds the message request from it.
 */
#include "features/chat/operations/llm_thread_collaboration_gateway.h"

#include "features/chat/operations/operation_calls.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/threads/thread_collaboration_requests.h"


namespace tolvane {


LlmThreadCollaborationGateway::LlmThreadCollaborationGateway(const ChannelProvider& channels)
    : channels_(channels), threads_(channels)
{
}

std::shared_ptr<ThreadCollaborationPager> LlmThreadCollaborationGateway::collaborationPages(std::string threadId,
    ThreadCollaborationFilter filter)
{
    const char* refusal = "invalid collaboration activity query";
    const std::string thread = trimmedText(threadId);
    refuseUnless(!thread.empty(), refusal);
    // No channel is asked for here; errors from building the pager take the same refusal text as a
    // blank thread id.
    return refusedAs(refusal,
        [&] { return std::make_shared<ThreadCollaborationPager>(threads_, thread, filter, kCallTimeout); });
}

std::unique_ptr<ThreadCollaborationWatch> LlmThreadCollaborationGateway::watchThreadCollaboration(
    std::string threadId, std::int64_t activityCursor, ThreadCollaborationWatch::Handlers handlers)
{
    requireChannel(channels_);
    const std::string thread = trimmedText(threadId);
    // Cursor 0 is accepted, -1 is refused.
    refuseUnless(!thread.empty() && activityCursor >= 0, "invalid collaboration activity cursor");
    auto watch = std::make_unique<ThreadCollaborationWatch>(threads_, thread, activityCursor, std::move(handlers));
    // Started before the caller holds the pointer, so the handlers must be ready to run when they
    // are passed in.
    watch->start();
    return watch;
}

QCoro::Task<std::int32_t> LlmThreadCollaborationGateway::markAgentMessagesRead(std::string threadId,
    QStringList messageIds)
{
    requireChannel(channels_);
    auto request = refusedAs("invalid collaboration read request",
        [&] { return ThreadCollaborationRequests::markRead(trimmedText(threadId), messageIds); });
    auto call = threads_.markAgentMessagesRead(std::move(request), kCallTimeout);
    // The result is the unread count the service reports, not the number of messages marked.
    co_return (co_await call).unread_count();
}

QCoro::Task<llm::AgentMessage> LlmThreadCollaborationGateway::sendThreadMessage(ThreadMessageDraft draft)
{
    requireChannel(channels_);
    AgentMessageDraft message{draft.requestId, trimmedText(draft.sourceThreadId), trimmedText(draft.targetThreadId),
        draft.correlationId, draft.replyToMessageId, draft.kind, draft.content, draft.triggerTurn};
    const char* refusal = "invalid thread collaboration input";
    refuseUnless(!trimmedText(draft.projectId).empty(), refusal);
    // The draft is checked before the first call, so bad input costs no round trip.
    refusedAs(refusal, [&] { ThreadCollaborationRequests::checkDraft(message); });

    llm::GetThreadRequest read;
    read.set_thread_id(message.targetThreadId);
    auto readCall = threads_.getThread(std::move(read), kCallTimeout);
    const llm::Thread target = (co_await readCall).thread();
    // An exact comparison: a target in project p2 with a draft for p1 stops here, and nothing is
    // sent.
    if (target.project_id() != draft.projectId)
        throw LlmReplyError("target thread is outside the current project");

    // The send has its own 30 s limit after the 15 s read, so the two waits can add up to 45 s.
    auto send = threads_.sendAgentMessage(ThreadCollaborationRequests::send(message, target, draft.projectId), kSendTimeout);
    co_return (co_await send).message();
}

} // namespace tolvane
