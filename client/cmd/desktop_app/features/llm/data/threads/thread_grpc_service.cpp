/*
 * Implements the thread calls over gRPC. Plain calls are generated from the header's table, while
 * compaction and retry are written out because their replies must also pass a check on the
 * checkpoint. The two streaming calls return their handle at once and report through the given
 * handlers.
 */
#include "features/llm/data/threads/thread_grpc_service.h"

#include "features/llm/data/threads/thread_checkpoint_rules.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    // gRPC paths have the form /package.Service/Method, so "CompactThread" gives
    // "/brivanta.facade.llm.ThreadService/CompactThread".
    return std::string("/brivanta.facade.llm.ThreadService/") + name;
}

} // namespace

llm::ThreadCheckpointResponse ThreadGrpcService::requireCompleted(llm::ThreadCheckpointResponse response) const
{
    if (ThreadCheckpointRules::isCompleted(response))
        return response;
    // A successful reply can still carry a failed checkpoint; its own failure record says more
    // than the reply does, so it is thrown first.
    if (response.success() && response.has_checkpoint() && response.checkpoint().has_failure())
        throw handleCommonError(&response.checkpoint().failure());
    // Takes the remaining cases, such as an unsuccessful reply or a missing checkpoint. It has to
    // throw, as no value is returned after it.
    throwReplyFailure(response);
}

ThreadGrpcService& ThreadGrpcService::instance()
{
    static ThreadGrpcService service(NodeAgentConnector::instance());
    return service;
}

#define TOLVANE_DEFINE_THREAD_CALL(...) TOLVANE_LLM_DEFINE_CALL(ThreadGrpcService, method, __VA_ARGS__)
// Expands to one definition per table row; the header declares from the same table, so a new row
// yields both.
TOLVANE_THREAD_CALLS(TOLVANE_DEFINE_THREAD_CALL)
#undef TOLVANE_DEFINE_THREAD_CALL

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

StreamCallPtr<llm::WatchThreadCollaborationRequest, llm::ThreadCollaborationEvent> ThreadGrpcService::watchThreadCollaboration(
    llm::WatchThreadCollaborationRequest request, StreamHandlers<llm::ThreadCollaborationEvent> handlers) const
{
    // The deadline covers the whole life of the stream, not the wait for one event.
    return serverStream<llm::WatchThreadCollaborationRequest, llm::ThreadCollaborationEvent>(method("WatchThreadCollaboration"), std::move(request), createCallOptions(kWatchDeadline),
        std::move(handlers));
}

StreamCallPtr<llm::DownloadThreadLANReferenceFileRequest, llm::ThreadReferenceFileDownloadEvent> ThreadGrpcService::downloadThreadLANReferenceFile(
    llm::DownloadThreadLANReferenceFileRequest request, StreamHandlers<llm::ThreadReferenceFileDownloadEvent> handlers) const
{
    // Passes default options instead of the watch deadline.
    return serverStream<llm::DownloadThreadLANReferenceFileRequest, llm::ThreadReferenceFileDownloadEvent>(method("DownloadThreadLANReferenceFile"), std::move(request), CallOptions{},
        std::move(handlers));
}

} // namespace tolvane
