#include "testing/fake_knowledge/fake_knowledge_ingest_service.h"

#include <thread>

namespace tolvane::test {

namespace {

kb::ImportLocalPathsResponse acknowledgement(const std::string& operationId)
{
    kb::ImportLocalPathsResponse ack;
    ack.set_disposition(kb::IMPORT_SUBMISSION_DISPOSITION_RECEIVING);
    ack.set_operation_id(operationId);
    return ack;
}

} // namespace

grpc::Status FakeKnowledgeIngestService::ImportLocalPaths(grpc::ServerContext*,
    grpc::ServerReaderWriter<kb::ImportLocalPathsResponse, kb::ImportLocalPathsRequest>* stream)
{
    using Behaviour = ImportScript::Behaviour;
    const ImportScript script = importLocalPaths.next();
    std::size_t index = 0;
    {
        std::lock_guard lock(mutex_);
        index = streams_.size();
        streams_.emplace_back();
    }
    std::string operationId;
    int count = 0;
    kb::ImportLocalPathsRequest request;
    while (stream->Read(&request)) {
        ++count;
        operationId = request.operation_id();
        {
            std::lock_guard lock(mutex_);
            streams_[index].push_back(request);
        }
        if (script.behaviour == Behaviour::failAfter && count == script.after)
            return script.status;
        if (script.behaviour == Behaviour::wrongEcho) {
            stream->Write(acknowledgement(operationId + "-other"));
            continue;
        }
        if (script.behaviour == Behaviour::earlyReceipt && request.files_size() > 0) {
            auto receipt = script.finalReceipt;
            receipt.set_operation_id(operationId);
            stream->Write(receipt);
            return grpc::Status::OK;
        }
        stream->Write(acknowledgement(operationId));
        if (script.behaviour == Behaviour::duplicateAck && count == 1)
            stream->Write(acknowledgement(operationId));
    }
    if (script.behaviour == Behaviour::endWithoutReceipt)
        return grpc::Status::OK;
    auto receipt = script.finalReceipt;
    receipt.set_operation_id(operationId);
    stream->Write(receipt);
    return grpc::Status::OK;
}

grpc::Status FakeKnowledgeIngestService::playPaced(grpc::ServerContext* context,
    grpc::ServerWriter<kb::IngestProgressSnapshot>* writer, const std::vector<kb::IngestProgressSnapshot>& snapshots,
    std::chrono::milliseconds step)
{
    for (const auto& snapshot : snapshots) {
        if (context->IsCancelled() || !writer->Write(snapshot))
            return grpc::Status::CANCELLED;
        std::this_thread::sleep_for(step);
    }
    return grpc::Status::OK;
}

} // namespace tolvane::test
