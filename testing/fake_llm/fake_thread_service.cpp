/*
 * Implements the thread service handlers that work from plain reply queues, together with the
 * accessors for the requests they record. A recording handler first copies the request into its
 * list under the shared mutex, then takes the next scripted reply and sends it with the lock
 * already released. The accessors take the same mutex and return copies, so a test can inspect
 * traffic while handlers are running.
 */
#include "testing/fake_llm/fake_thread_service.h"

namespace tolvane::test {

namespace {

// Appends a copy, because gRPC owns the request only for the duration of the handler. Request is
// deduced from both the list and the message, so pairing a handler with a list of another message
// type does not compile. The lock ends with this function, before the caller goes on to its reply.
template <class Request>
void keep(std::mutex& mutex, std::vector<Request>& into, const Request& request)
{
    std::lock_guard lock(mutex);
    into.push_back(request);
}

} // namespace

// The return value is copied while the lock is still held, since locals are destroyed only after
// it has been built; a concurrent push_back therefore cannot disturb the copy.
std::vector<llm::ListThreadCheckpointsRequest> FakeThreadService::checkpointListings() const
{
    std::lock_guard lock(mutex_);
    return checkpointListings_;
}

std::vector<llm::SendAgentMessageRequest> FakeThreadService::sentMessages() const
{
    std::lock_guard lock(mutex_);
    return sentMessages_;
}

std::vector<llm::ListThreadCollaborationRequest> FakeThreadService::collaborationListings() const
{
    std::lock_guard lock(mutex_);
    return collaborationListings_;
}

// Lists collaboration watches from the moment they arrive, including those whose streams are still
// playing.
std::vector<llm::WatchThreadCollaborationRequest> FakeThreadService::watches() const
{
    std::lock_guard lock(mutex_);
    return watches_;
}

std::vector<llm::DownloadThreadLANReferenceFileRequest> FakeThreadService::lanDownloads() const
{
    std::lock_guard lock(mutex_);
    return lanDownloads_;
}

// Grows by one per CompactThread call, whatever the scripted outcome: a success followed by a
// failure gives two entries.
std::vector<llm::CompactThreadRequest> FakeThreadService::compactions() const
{
    std::lock_guard lock(mutex_);
    return compactions_;
}

std::vector<llm::RetryThreadCheckpointRequest> FakeThreadService::checkpointRetries() const
{
    std::lock_guard lock(mutex_);
    return checkpointRetries_;
}

std::vector<llm::RestoreThreadCheckpointRequest> FakeThreadService::checkpointRestores() const
{
    std::lock_guard lock(mutex_);
    return checkpointRestores_;
}

// The request parameter is unnamed because its contents are not recorded; the reply depends only
// on the queue.
grpc::Status FakeThreadService::GetThread(grpc::ServerContext* context, const llm::GetThreadRequest*,
    llm::ThreadResponse* response)
{
    return getThread.next().answer(context, response);
}

grpc::Status FakeThreadService::CompactThread(grpc::ServerContext* context,
    const llm::CompactThreadRequest* request, llm::ThreadCheckpointResponse* response)
{
    // Recorded before the reply is taken, so once the client has its answer the request is already
    // visible through compactions().
    keep(mutex_, compactions_, *request);
    return compactThread.next().answer(context, response);
}

grpc::Status FakeThreadService::RetryThreadCheckpoint(grpc::ServerContext* context,
    const llm::RetryThreadCheckpointRequest* request, llm::ThreadCheckpointResponse* response)
{
    keep(mutex_, checkpointRetries_, *request);
    return retryThreadCheckpoint.next().answer(context, response);
}

grpc::Status FakeThreadService::ListThreadCheckpoints(grpc::ServerContext* context,
    const llm::ListThreadCheckpointsRequest* request, llm::ListThreadCheckpointsResponse* response)
{
    keep(mutex_, checkpointListings_, *request);
    return listThreadCheckpoints.next().answer(context, response);
}

// Neither the preview request nor the fact of the call is stored; only the restore itself leaves
// an entry, in checkpointRestores_.
grpc::Status FakeThreadService::PreviewThreadCheckpointRestore(grpc::ServerContext* context,
    const llm::PreviewThreadCheckpointRestoreRequest*, llm::ThreadCheckpointRestorePreviewResponse* response)
{
    return previewRestore.next().answer(context, response);
}

grpc::Status FakeThreadService::RestoreThreadCheckpoint(grpc::ServerContext* context,
    const llm::RestoreThreadCheckpointRequest* request, llm::RestoreThreadCheckpointResponse* response)
{
    keep(mutex_, checkpointRestores_, *request);
    return restoreThreadCheckpoint.next().answer(context, response);
}

grpc::Status FakeThreadService::ClearThreadMessages(grpc::ServerContext* context,
    const llm::ClearThreadMessagesRequest*, llm::ClearThreadMessagesResponse* response)
{
    return clearThreadMessages.next().answer(context, response);
}

grpc::Status FakeThreadService::PurgeThread(grpc::ServerContext* context, const llm::PurgeThreadRequest* request,
    llm::PurgeThreadResponse* response)
{
    // No keep here: purgeThread is a ScriptedCall, which keeps the requests itself.
    return purgeThread.serve(context, request, response);
}

grpc::Status FakeThreadService::SendAgentMessage(grpc::ServerContext* context,
    const llm::SendAgentMessageRequest* request, llm::AgentMessageResponse* response)
{
    keep(mutex_, sentMessages_, *request);
    return sendAgentMessage.next().answer(context, response);
}

grpc::Status FakeThreadService::ListThreadCollaboration(grpc::ServerContext* context,
    const llm::ListThreadCollaborationRequest* request, llm::ListThreadCollaborationResponse* response)
{
    keep(mutex_, collaborationListings_, *request);
    return listThreadCollaboration.next().answer(context, response);
}

grpc::Status FakeThreadService::MarkAgentMessagesRead(grpc::ServerContext* context,
    const llm::MarkAgentMessagesReadRequest*, llm::MarkAgentMessagesReadResponse* response)
{
    return markAgentMessagesRead.next().answer(context, response);
}

grpc::Status FakeThreadService::WatchThreadCollaboration(grpc::ServerContext* context,
    const llm::WatchThreadCollaborationRequest* request,
    grpc::ServerWriter<llm::ThreadCollaborationEvent>* writer)
{
    // keep has released the mutex by the time play starts. Holding it through the stream would
    // block the accessors and the other recording handlers until the stream ended.
    keep(mutex_, watches_, *request);
    return watchThreadCollaboration.next().play(context, writer);
}

grpc::Status FakeThreadService::ResolveThreadReferenceFile(grpc::ServerContext* context,
    const llm::ResolveThreadReferenceFileRequest*, llm::ResolveThreadReferenceFileResponse* response)
{
    return resolveReferenceFile.next().answer(context, response);
}

grpc::Status FakeThreadService::DownloadThreadLANReferenceFile(grpc::ServerContext* context,
    const llm::DownloadThreadLANReferenceFileRequest* request,
    grpc::ServerWriter<llm::ThreadReferenceFileDownloadEvent>* writer)
{
    keep(mutex_, lanDownloads_, *request);
    // The status returned by play ends the download, so a script can follow its events with the
    // outcome of the RPC.
    return downloadReferenceFile.next().play(context, writer);
}

} // namespace tolvane::test
