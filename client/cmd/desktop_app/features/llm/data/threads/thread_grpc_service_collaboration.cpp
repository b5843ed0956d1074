/*
 * Turns app values into requests, sends them through the service's single-request calls and
 * unpacks the replies. The request builders do the checking and conversion, while the coroutines
 * here only order the calls. Parameters are taken by value, so they stay alive in the coroutine
 * frame across each wait.
 */
#include "features/llm/data/threads/thread_grpc_service.h"

// Collaboration between threads and the files that messages refer to, from the app's own values.

namespace tolvane {

QCoro::Task<llm::AgentMessage> ThreadGrpcService::sendAgentMessage(AgentMessageDraft draft,
    std::string projectId) const
{
    // A bad draft is refused before the target thread is read.
    ThreadCollaborationRequests::checkDraft(draft);
    llm::GetThreadRequest read;
    read.set_thread_id(draft.targetThreadId);
    auto readCall = getThread(std::move(read));
    const auto target = co_await readCall;
    // A reply without a thread stops here, since the send request is built from the thread record
    // itself.
    if (!target.has_thread())
        throwReplyFailure(target);
    auto sendCall = sendAgentMessage(ThreadCollaborationRequests::send(draft, target.thread(), projectId));
    // Not const, so that the message can be moved out of the reply instead of copied.
    auto sent = co_await sendCall;
    co_return std::move(*sent.mutable_message());
}

QCoro::Task<int> ThreadGrpcService::markAgentMessagesRead(std::string threadId, QStringList messageIds) const
{
    auto call = markAgentMessagesRead(ThreadCollaborationRequests::markRead(threadId, messageIds));
    const auto response = co_await call;
    co_return response.unread_count();
}

QCoro::Task<ReferenceFileResolution> ThreadGrpcService::resolveReferenceFile(std::string threadId,
    std::string messageId, llm::ReferenceFile file) const
{
    // `file` is still needed after the wait, where it is paired with the local path from the
    // reply.
    auto call = resolveThreadReferenceFile(ReferenceFileRequests::resolve(threadId, messageId, file));
    const auto response = co_await call;
    co_return ReferenceFileRequests::resolution(file, response.local_path());
}

} // namespace tolvane
