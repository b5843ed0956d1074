#pragma once

// The node agent's ingest service, scripted per test. The unary methods answer from their queues
// (ScriptedCall); each ImportLocalPaths stream plays the next ImportScript, which acknowledges
// every request with the echoed operation id unless told to misbehave, and answers the client's
// end of sending with the receipt; each WatchIngestProgress stream plays the next StreamScript,
// taken from its batch's own queue when the test scripted that one.
//
//   ingest.importLocalPaths.push(ImportScript::failAfter(2, grpc::Status(UNAVAILABLE, "down")));
//   ingest.importLocalPaths.push(ImportScript::receipt(accepted));
//   ... EXPECT_EQ(ingest.importRequests(1).size(), 3u);

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/knowledge/kb_ingest.grpc.pb.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

namespace tolvane::test {

namespace kb = brivanta::facade::knowledge;

struct ImportScript {
    enum class Behaviour {
        acknowledge,       // every request acknowledged, the receipt after the client's end
        wrongEcho,         // the first acknowledgement carries another operation id
        duplicateAck,      // the first request is acknowledged twice
        earlyReceipt,      // the receipt right after the first request with files
        endWithoutReceipt, // the stream ends OK once the client has finished sending
        failAfter,         // the call fails with `status` on reading request number `after`
    };
    Behaviour behaviour = Behaviour::acknowledge;
    kb::ImportLocalPathsResponse finalReceipt;   // operation id filled in from the requests
    int after = 1;
    grpc::Status status = grpc::Status::OK;

    static ImportScript receipt(kb::ImportLocalPathsResponse response)
    {
        ImportScript script;
        script.finalReceipt = std::move(response);
        return script;
    }
    static ImportScript misbehave(Behaviour behaviour, kb::ImportLocalPathsResponse response = {})
    {
        ImportScript script = receipt(std::move(response));
        script.behaviour = behaviour;
        return script;
    }
    static ImportScript failAfterRequests(int count, grpc::Status status)
    {
        ImportScript script;
        script.behaviour = Behaviour::failAfter;
        script.after = count;
        script.status = std::move(status);
        return script;
    }
};

class FakeKnowledgeIngestService final : public kb::KnowledgeIngestService::Service {
public:
    ReplyQueue<ImportScript> importLocalPaths;
    ReplyQueue<StreamScript<kb::IngestProgressSnapshot>> watchIngestProgress;
    ScriptedCall<kb::GetImportLimitsRequest, kb::GetImportLimitsResponse> getImportLimits;
    ScriptedCall<kb::PrepareImportDataProcessingRequest, kb::ImportDataProcessingRequirement>
        prepareImportDataProcessing;
    ScriptedCall<kb::DecideImportDataProcessingRequest, kb::ImportDataProcessingRequirement>
        decideImportDataProcessing;
    ScriptedCall<kb::CancelIngestBatchRequest, kb::CancelIngestBatchResponse> cancelIngestBatch;

    using Admission = std::function<std::optional<kb::ImportLocalPathsResponse>(
        const std::string& knowledgeBaseId, const std::vector<kb::LocalFileEntry>& files)>;
    using LiveProgress = std::function<kb::IngestProgressSnapshot(const kb::WatchIngestProgressRequest&)>;

    // For a stateful demo: an import stream with no script of its own is answered by `admit` with
    // the files it received (none: the knowledge base does not exist, NOT_FOUND).
    void admitWith(Admission admit)
    {
        std::lock_guard lock(mutex_);
        admission_ = std::move(admit);
    }
    // For a stateful demo: each progress stream sends what `read` says of the batch now, once a
    // `step` (on the server's thread), and ends with the first snapshot that has no active task.
    void setLiveProgress(LiveProgress read, std::chrono::milliseconds step)
    {
        std::lock_guard lock(mutex_);
        liveProgress_ = std::move(read);
        progressStep_ = step;
    }
    // The scripts for the progress streams that ask for `batchId`. The app may open a watch and
    // close it again before it is answered (each rebuild of the watch does), so a script meant for
    // the watch that stays is best given as this queue's fallback: every stream of the batch plays
    // it, whichever of them reached the service first.
    ReplyQueue<StreamScript<kb::IngestProgressSnapshot>>& watchIngestProgressOf(const std::string& batchId)
    {
        std::lock_guard lock(mutex_);
        return batchWatches_[batchId];
    }
    // Back to the queued scripts, for a test that plays its own progress over the demo's.
    void useScriptedProgress()
    {
        std::lock_guard lock(mutex_);
        liveProgress_ = nullptr;
    }

    // The requests of each import stream, in the order the streams opened.
    std::vector<std::vector<kb::ImportLocalPathsRequest>> importStreams() const
    {
        std::lock_guard lock(mutex_);
        return streams_;
    }
    std::vector<kb::WatchIngestProgressRequest> watchRequests() const
    {
        std::lock_guard lock(mutex_);
        return watches_;
    }

    grpc::Status ImportLocalPaths(grpc::ServerContext* context,
        grpc::ServerReaderWriter<kb::ImportLocalPathsResponse, kb::ImportLocalPathsRequest>* stream) override;

    grpc::Status WatchIngestProgress(grpc::ServerContext* context, const kb::WatchIngestProgressRequest* request,
        grpc::ServerWriter<kb::IngestProgressSnapshot>* writer) override
    {
        LiveProgress live;
        std::chrono::milliseconds step{0};
        ReplyQueue<StreamScript<kb::IngestProgressSnapshot>>* ofBatch = nullptr;
        {
            std::lock_guard lock(mutex_);
            watches_.push_back(*request);
            live = liveProgress_;
            step = progressStep_;
            if (const auto found = batchWatches_.find(request->batch_id()); found != batchWatches_.end())
                ofBatch = &found->second;
        }
        if (ofBatch && ofBatch->scripted())
            return ofBatch->next().play(context, writer);
        if (!live || watchIngestProgress.scripted())
            return watchIngestProgress.next().play(context, writer);
        return playLive(context, *request, writer, live, step);
    }
    grpc::Status GetImportLimits(grpc::ServerContext* context, const kb::GetImportLimitsRequest* request,
        kb::GetImportLimitsResponse* response) override
    {
        return getImportLimits.serve(context, request, response);
    }
    grpc::Status PrepareImportDataProcessing(grpc::ServerContext* context,
        const kb::PrepareImportDataProcessingRequest* request, kb::ImportDataProcessingRequirement* response) override
    {
        return prepareImportDataProcessing.serve(context, request, response);
    }
    grpc::Status DecideImportDataProcessing(grpc::ServerContext* context,
        const kb::DecideImportDataProcessingRequest* request, kb::ImportDataProcessingRequirement* response) override
    {
        return decideImportDataProcessing.serve(context, request, response);
    }
    grpc::Status CancelIngestBatch(grpc::ServerContext* context, const kb::CancelIngestBatchRequest* request,
        kb::CancelIngestBatchResponse* response) override
    {
        return cancelIngestBatch.serve(context, request, response);
    }

private:
    static grpc::Status playLive(grpc::ServerContext* context, const kb::WatchIngestProgressRequest& request,
        grpc::ServerWriter<kb::IngestProgressSnapshot>* writer, const LiveProgress& read, std::chrono::milliseconds step);

    mutable std::mutex mutex_;
    Admission admission_;
    LiveProgress liveProgress_;
    std::chrono::milliseconds progressStep_{0};
    std::vector<std::vector<kb::ImportLocalPathsRequest>> streams_;
    std::vector<kb::WatchIngestProgressRequest> watches_;
    // Node-based, so a queue handed out stays where it is as others are added.
    std::map<std::string, ReplyQueue<StreamScript<kb::IngestProgressSnapshot>>> batchWatches_;
};

} // namespace tolvane::test
