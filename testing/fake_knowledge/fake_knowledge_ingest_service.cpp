/*
 * Plays the server side of two streams: an import that takes requests until the client finishes
 * and then sends a receipt, and a live progress watch that repeats snapshots until no task is
 * active. An import follows its script, or the admission callback when no script was set. The
 * mutex covers only short accesses to shared members, never a stream read or write.
 */
#include "testing/fake_knowledge/fake_knowledge_ingest_service.h"

#include <algorithm>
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
    // Asked before next(), since taking a script could change the answer. A scripted stream leaves
    // `admit` empty, so the script's receipt wins over the demo's.
    const bool scripted = importLocalPaths.scripted();
    const ImportScript script = importLocalPaths.next();
    std::size_t index = 0;
    Admission admit;
    {
        std::lock_guard lock(mutex_);
        // The slot is claimed on opening, which keeps streams in opening order even when they
        // overlap. An index is kept because a reference could dangle when the vector grows.
        index = streams_.size();
        streams_.emplace_back();
        if (!scripted)
            admit = admission_;
    }
    std::string knowledgeBaseId;
    std::vector<kb::LocalFileEntry> files;
    std::string operationId;
    int count = 0;
    kb::ImportLocalPathsRequest request;
    while (stream->Read(&request)) {
        ++count;
        operationId = request.operation_id();
        // The last id given is kept, so later requests may leave it out.
        if (!request.knowledge_base_id().empty())
            knowledgeBaseId = request.knowledge_base_id();
        files.insert(files.end(), request.files().begin(), request.files().end());
        {
            std::lock_guard lock(mutex_);
            // Recorded before any behaviour acts, so a failure set for request 2 still leaves both
            // requests on record.
            streams_[index].push_back(request);
        }
        if (script.behaviour == Behaviour::failAfter && count == script.after)
            return script.status;
        if (script.behaviour == Behaviour::wrongEcho) {
            // Applies to every request: "op" is answered with "op-other".
            stream->Write(acknowledgement(operationId + "-other"));
            continue;
        }
        // Requests without files are acknowledged as usual until one brings files.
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
    if (admit) {
        const std::optional<kb::ImportLocalPathsResponse> admitted = admit(knowledgeBaseId, files);
        if (!admitted)
            return grpc::Status(grpc::StatusCode::NOT_FOUND, "no such knowledge base");
        receipt = *admitted;
    }
    // Set last, because the admitted receipt replaces the whole message.
    receipt.set_operation_id(operationId);
    stream->Write(receipt);
    return grpc::Status::OK;
}

grpc::Status FakeKnowledgeIngestService::playLive(grpc::ServerContext* context, const kb::WatchIngestProgressRequest& request,
    grpc::ServerWriter<kb::IngestProgressSnapshot>* writer, const LiveProgress& read, std::chrono::milliseconds step)
{
    for (;;) {
        const kb::IngestProgressSnapshot snapshot = read(request);
        if (context->IsCancelled() || !writer->Write(snapshot))
            return grpc::Status::CANCELLED;
        // Checked after the write, so the client also receives the final snapshot.
        if (!snapshot.has_active_tasks())
            return grpc::Status::OK;
        // The demo's readable pace; the batch moves on by the clock, so a late look loses nothing.
        std::this_thread::sleep_for(std::max(step, std::chrono::milliseconds(1)));
    }
}

} // namespace tolvane::test
