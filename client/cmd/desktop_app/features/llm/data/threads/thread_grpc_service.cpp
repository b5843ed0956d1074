#include "features/llm/data/threads/thread_grpc_service.h"

#include "features/llm/data/threads/thread_checkpoint_rules.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.ThreadService/") + name;
}

} // namespace

llm::ThreadCheckpointResponse ThreadGrpcService::requireCompleted(llm::ThreadCheckpointResponse response) const
{
    if (ThreadCheckpointRules::isCompleted(response))
        return response;
    if (response.success() && response.has_checkpoint() && response.checkpoint().has_failure())
        throw handleCommonError(&response.checkpoint().failure());
    throwReplyFailure(response);
}

ThreadGrpcService& ThreadGrpcService::instance()
{
    static ThreadGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::ThreadResponse> ThreadGrpcService::createThread(
    llm::CreateThreadRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::CreateThreadRequest, llm::ThreadResponse>(
        method("CreateThread"), std::move(request), &llm::ThreadResponse::has_thread, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ThreadResponse> ThreadGrpcService::getThread(
    llm::GetThreadRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::GetThreadRequest, llm::ThreadResponse>(
        method("GetThread"), std::move(request), &llm::ThreadResponse::has_thread, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ListThreadsResponse> ThreadGrpcService::listThreads(
    llm::ListThreadsRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListThreadsRequest, llm::ListThreadsResponse>(
        method("ListThreads"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ListThreadTreeResponse> ThreadGrpcService::listThreadTree(
    llm::ListThreadTreeRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListThreadTreeRequest, llm::ListThreadTreeResponse>(
        method("ListThreadTree"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::GetThreadAncestryResponse> ThreadGrpcService::getThreadAncestry(
    llm::GetThreadAncestryRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::GetThreadAncestryRequest, llm::GetThreadAncestryResponse>(
        method("GetThreadAncestry"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ThreadResponse> ThreadGrpcService::forkThread(
    llm::ForkThreadRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::ForkThreadRequest, llm::ThreadResponse>(
        method("ForkThread"), std::move(request), &llm::ThreadResponse::has_thread, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ThreadResponse> ThreadGrpcService::updateThread(
    llm::UpdateThreadRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::UpdateThreadRequest, llm::ThreadResponse>(
        method("UpdateThread"), std::move(request), &llm::ThreadResponse::has_thread, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ThreadResponse> ThreadGrpcService::mutateThreadLifecycle(
    llm::MutateThreadLifecycleRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::MutateThreadLifecycleRequest, llm::ThreadResponse>(
        method("MutateThreadLifecycle"), std::move(request), &llm::ThreadResponse::has_thread, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ListThreadMessagesResponse> ThreadGrpcService::listThreadMessages(
    llm::ListThreadMessagesRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListThreadMessagesRequest, llm::ListThreadMessagesResponse>(
        method("ListThreadMessages"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ThreadMutationResponse> ThreadGrpcService::rateThreadMessage(
    llm::RateThreadMessageRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::RateThreadMessageRequest, llm::ThreadMutationResponse>(
        method("RateThreadMessage"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ThreadCheckpointResponse> ThreadGrpcService::compactThread(
    llm::CompactThreadRequest request, Timeout timeout) const
{
    auto call = callUnchecked<llm::CompactThreadRequest, llm::ThreadCheckpointResponse>(
        method("CompactThread"), std::move(request), timeout);
    co_return requireCompleted(co_await call);
}

QCoro::Task<llm::ThreadCheckpointResponse> ThreadGrpcService::retryThreadCheckpoint(
    llm::RetryThreadCheckpointRequest request, Timeout timeout) const
{
    auto call = callUnchecked<llm::RetryThreadCheckpointRequest, llm::ThreadCheckpointResponse>(
        method("RetryThreadCheckpoint"), std::move(request), timeout);
    co_return requireCompleted(co_await call);
}

QCoro::Task<llm::ListThreadCheckpointsResponse> ThreadGrpcService::listThreadCheckpoints(
    llm::ListThreadCheckpointsRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListThreadCheckpointsRequest, llm::ListThreadCheckpointsResponse>(
        method("ListThreadCheckpoints"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ThreadCheckpointRestorePreviewResponse> ThreadGrpcService::previewThreadCheckpointRestore(
    llm::PreviewThreadCheckpointRestoreRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::PreviewThreadCheckpointRestoreRequest, llm::ThreadCheckpointRestorePreviewResponse>(
        method("PreviewThreadCheckpointRestore"), std::move(request), &llm::ThreadCheckpointRestorePreviewResponse::has_preview, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::RestoreThreadCheckpointResponse> ThreadGrpcService::restoreThreadCheckpoint(
    llm::RestoreThreadCheckpointRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::RestoreThreadCheckpointRequest, llm::RestoreThreadCheckpointResponse>(
        method("RestoreThreadCheckpoint"), std::move(request), &llm::RestoreThreadCheckpointResponse::has_result, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ClearThreadMessagesResponse> ThreadGrpcService::clearThreadMessages(
    llm::ClearThreadMessagesRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::ClearThreadMessagesRequest, llm::ClearThreadMessagesResponse>(
        method("ClearThreadMessages"), std::move(request), &llm::ClearThreadMessagesResponse::has_result, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::PurgeThreadResponse> ThreadGrpcService::purgeThread(
    llm::PurgeThreadRequest request, Timeout timeout) const
{
    auto callTask = callKeepingPayload<llm::PurgeThreadRequest, llm::PurgeThreadResponse>(
        method("PurgeThread"), std::move(request), &llm::PurgeThreadResponse::has_result, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::AgentMessageResponse> ThreadGrpcService::sendAgentMessage(
    llm::SendAgentMessageRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::SendAgentMessageRequest, llm::AgentMessageResponse>(
        method("SendAgentMessage"), std::move(request), &llm::AgentMessageResponse::has_message, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ListThreadCollaborationResponse> ThreadGrpcService::listThreadCollaboration(
    llm::ListThreadCollaborationRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListThreadCollaborationRequest, llm::ListThreadCollaborationResponse>(
        method("ListThreadCollaboration"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::MarkAgentMessagesReadResponse> ThreadGrpcService::markAgentMessagesRead(
    llm::MarkAgentMessagesReadRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::MarkAgentMessagesReadRequest, llm::MarkAgentMessagesReadResponse>(
        method("MarkAgentMessagesRead"), std::move(request), timeout);
    co_return co_await callTask;
}

StreamCallPtr<llm::WatchThreadCollaborationRequest, llm::ThreadCollaborationEvent> ThreadGrpcService::watchThreadCollaboration(
    llm::WatchThreadCollaborationRequest request, StreamHandlers<llm::ThreadCollaborationEvent> handlers) const
{
    return serverStream<llm::WatchThreadCollaborationRequest, llm::ThreadCollaborationEvent>(method("WatchThreadCollaboration"), std::move(request), createCallOptions(kWatchDeadline),
        std::move(handlers));
}

QCoro::Task<llm::ResolveThreadReferenceFileResponse> ThreadGrpcService::resolveThreadReferenceFile(
    llm::ResolveThreadReferenceFileRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ResolveThreadReferenceFileRequest, llm::ResolveThreadReferenceFileResponse>(
        method("ResolveThreadReferenceFile"), std::move(request), timeout);
    co_return co_await callTask;
}

StreamCallPtr<llm::DownloadThreadLANReferenceFileRequest, llm::ThreadReferenceFileDownloadEvent> ThreadGrpcService::downloadThreadLANReferenceFile(
    llm::DownloadThreadLANReferenceFileRequest request, StreamHandlers<llm::ThreadReferenceFileDownloadEvent> handlers) const
{
    return serverStream<llm::DownloadThreadLANReferenceFileRequest, llm::ThreadReferenceFileDownloadEvent>(method("DownloadThreadLANReferenceFile"), std::move(request), CallOptions{},
        std::move(handlers));
}

} // namespace tolvane
