#include "testing/fake_llm/demo_thread_service.h"

namespace tolvane::test {

namespace {

grpc::Status unknownThread()
{
    return grpc::Status(grpc::StatusCode::NOT_FOUND, "thread not found");
}

} // namespace

grpc::Status DemoThreadService::GetThread(grpc::ServerContext*, const llm::GetThreadRequest* request,
    llm::ThreadResponse* response)
{
    if (request->thread_id() != kDemoThreadId)
        return unknownThread();
    *response->mutable_thread() = store_.thread();
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoThreadService::ListThreads(grpc::ServerContext*, const llm::ListThreadsRequest* request,
    llm::ListThreadsResponse* response)
{
    if (request->project_id() == kDemoProjectId)
        *response->add_threads() = store_.thread();
    response->set_total_count(response->threads_size());
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoThreadService::ListThreadTree(grpc::ServerContext*, const llm::ListThreadTreeRequest* request,
    llm::ListThreadTreeResponse* response)
{
    if (request->project_id() == kDemoProjectId)
        *response->add_threads() = store_.thread();
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoThreadService::UpdateThread(grpc::ServerContext*, const llm::UpdateThreadRequest* request,
    llm::ThreadResponse* response)
{
    if (request->thread_id() != kDemoThreadId)
        return unknownThread();
    if (!request->title().empty())
        store_.renameThread(request->title());
    *response->mutable_thread() = store_.thread();
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoThreadService::ListThreadMessages(grpc::ServerContext*, const llm::ListThreadMessagesRequest* request,
    llm::ListThreadMessagesResponse* response)
{
    for (const auto& message : store_.messages(request->thread_id()))
        *response->add_messages() = message;
    response->set_total_count(response->messages_size());
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoThreadService::RateThreadMessage(grpc::ServerContext*, const llm::RateThreadMessageRequest* request,
    llm::ThreadMutationResponse* response)
{
    if (!store_.rate(request->thread_id(), request->message_id(), request->rating()))
        return grpc::Status(grpc::StatusCode::NOT_FOUND, "message not found");
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoThreadService::ClearThreadMessages(grpc::ServerContext*, const llm::ClearThreadMessagesRequest* request,
    llm::ClearThreadMessagesResponse* response)
{
    if (request->thread_id() != kDemoThreadId)
        return unknownThread();
    store_.clear(request->thread_id());
    auto* result = response->mutable_result();
    result->set_request_id(request->request_id());
    result->set_thread_id(request->thread_id());
    result->set_status(llm::THREAD_CLEAR_STATUS_COMPLETED);
    result->set_resulting_thread_version(store_.thread().version());
    response->set_success(true);
    return grpc::Status::OK;
}

} // namespace tolvane::test
