#include "testing/fake_llm/demo_thread_service.h"

namespace tolvane::test {

void DemoThreadService::counted(llm::Thread& thread) const
{
    thread.set_message_count(int(store_.messages(thread.thread_id()).size()));
}

grpc::Status DemoThreadService::GetThread(grpc::ServerContext*, const llm::GetThreadRequest* request,
    llm::ThreadResponse* response)
{
    const grpc::Status status = records.get(*request, response);
    counted(*response->mutable_thread());
    return status;
}

grpc::Status DemoThreadService::CreateThread(grpc::ServerContext*, const llm::CreateThreadRequest* request,
    llm::ThreadResponse* response)
{
    return records.create(*request, response);
}

grpc::Status DemoThreadService::ListThreads(grpc::ServerContext*, const llm::ListThreadsRequest* request,
    llm::ListThreadsResponse* response)
{
    const grpc::Status status = records.list(*request, response);
    for (llm::Thread& thread : *response->mutable_threads())
        counted(thread);
    return status;
}

grpc::Status DemoThreadService::ListThreadTree(grpc::ServerContext*, const llm::ListThreadTreeRequest* request,
    llm::ListThreadTreeResponse* response)
{
    const grpc::Status status = records.tree(*request, response);
    for (llm::Thread& thread : *response->mutable_threads())
        counted(thread);
    return status;
}

grpc::Status DemoThreadService::GetThreadAncestry(grpc::ServerContext*, const llm::GetThreadAncestryRequest* request,
    llm::GetThreadAncestryResponse* response)
{
    return records.ancestry(*request, response);
}

grpc::Status DemoThreadService::ForkThread(grpc::ServerContext*, const llm::ForkThreadRequest* request,
    llm::ThreadResponse* response)
{
    return records.fork(*request, response);
}

grpc::Status DemoThreadService::UpdateThread(grpc::ServerContext*, const llm::UpdateThreadRequest* request,
    llm::ThreadResponse* response)
{
    return records.update(*request, response);
}

grpc::Status DemoThreadService::MutateThreadLifecycle(grpc::ServerContext*,
    const llm::MutateThreadLifecycleRequest* request, llm::ThreadResponse* response)
{
    return records.mutate(*request, response);
}

grpc::Status DemoThreadService::PurgeThread(grpc::ServerContext*, const llm::PurgeThreadRequest* request,
    llm::PurgeThreadResponse* response)
{
    return records.purge(*request, response);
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
    llm::Thread thread = records.thread(request->thread_id());
    if (thread.thread_id().empty())
        return grpc::Status(grpc::StatusCode::NOT_FOUND, "thread not found");
    store_.clear(request->thread_id());
    // Clearing is a change of the thread: its version moves on.
    llm::UpdateThreadRequest touch;
    touch.set_thread_id(thread.thread_id());
    touch.set_expected_version(thread.version());
    llm::ThreadResponse touched;
    records.update(touch, &touched);
    thread = touched.thread();
    auto* result = response->mutable_result();
    result->set_request_id(request->request_id());
    result->set_thread_id(request->thread_id());
    result->set_status(llm::THREAD_CLEAR_STATUS_COMPLETED);
    result->set_resulting_thread_version(thread.version());
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoThreadService::CompactThread(grpc::ServerContext*, const llm::CompactThreadRequest* request,
    llm::ThreadCheckpointResponse* response)
{
    const llm::Thread thread = records.thread(request->thread_id());
    if (thread.thread_id().empty())
        return grpc::Status(grpc::StatusCode::NOT_FOUND, "thread not found");
    if (request->expected_thread_version() != thread.version()) {
        response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_CONFLICT);
        response->mutable_error()->set_message("thread version conflict");
        return grpc::Status::OK;
    }
    std::lock_guard lock(checkpointsMutex_);
    llm::ThreadCheckpoint checkpoint;
    checkpoint.set_checkpoint_id("demo-checkpoint-" + std::to_string(checkpoints_.size() + 1));
    checkpoint.set_request_id(request->request_id());
    checkpoint.set_thread_id(thread.thread_id());
    if (!checkpoints_.empty())
        checkpoint.set_parent_checkpoint_id(checkpoints_.back().checkpoint_id());
    checkpoint.set_source_end_offset(thread.message_count());
    checkpoint.set_source_history_revision(thread.version());
    checkpoint.set_trigger(llm::THREAD_CHECKPOINT_TRIGGER_MANUAL);
    checkpoint.set_status(llm::THREAD_CHECKPOINT_STATUS_COMPLETED);
    checkpoint.mutable_summary()->set_task_context("演示对话的要点：用户问候，演示节点给出了带引用的回答。");
    checkpoint.mutable_summary()->add_completed_actions("回答了用户的问题");
    checkpoint.set_input_tokens(420);
    checkpoint.set_output_tokens(64);
    checkpoint.mutable_created_at()->set_seconds(1'700'000'000 + std::int64_t(checkpoints_.size()) * 60);
    *checkpoint.mutable_completed_at() = checkpoint.created_at();
    checkpoints_.push_back(checkpoint);
    response->set_success(true);
    *response->mutable_checkpoint() = checkpoint;
    return grpc::Status::OK;
}

grpc::Status DemoThreadService::ListThreadCheckpoints(grpc::ServerContext*,
    const llm::ListThreadCheckpointsRequest* request, llm::ListThreadCheckpointsResponse* response)
{
    std::lock_guard lock(checkpointsMutex_);
    for (auto it = checkpoints_.rbegin(); it != checkpoints_.rend(); ++it) {
        if (it->thread_id() == request->thread_id())
            *response->add_checkpoints() = *it;
    }
    response->set_total_count(response->checkpoints_size());
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoThreadService::ResolveThreadReferenceFile(grpc::ServerContext*,
    const llm::ResolveThreadReferenceFileRequest* request, llm::ResolveThreadReferenceFileResponse* response)
{
    return referenceFiles_.resolve(*request, response);
}

grpc::Status DemoThreadService::DownloadThreadLANReferenceFile(grpc::ServerContext* context,
    const llm::DownloadThreadLANReferenceFileRequest* request,
    grpc::ServerWriter<llm::ThreadReferenceFileDownloadEvent>* writer)
{
    return referenceFiles_.downloadLan(context, *request, writer);
}

} // namespace tolvane::test
