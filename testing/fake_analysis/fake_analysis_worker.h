/*
 * Answers gRPC calls to the text-analysis services with replies a test has set beforehand. The
 * classes override the generated service bases; apart from dictionary import, a macro supplies
 * each override and its storage, named after the method with `Replies` for a single answer or
 * `Scripts` for a stream of messages. Import is client-streaming and so is written by hand: it
 * drains the incoming frames, then turns to a handler or a queued reply. FakeAnalysisWorker owns
 * one instance of each service and registers them together, so it has to live as long as the
 * server can take calls.
 */
#pragma once

// The text-analysis plug-in worker and the analysis dictionary facade for tests: every method
// answers from its queue (`analysis.chunk.ChunkSplitReplies.push(UnaryReply<...>::success(reply))`,
// `analysis.model.DownloadModelScripts.push(StreamScript<DownloadModelProgress>().message(...).end())`).
// The server's call recorder holds each call's headers and deadline.

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/client/plugins/analysis/analysis_chunk.grpc.pb.h"
#include "brivanta/client/plugins/analysis/analysis_config.grpc.pb.h"
#include "brivanta/client/plugins/analysis/analysis_dependency.grpc.pb.h"
#include "brivanta/client/plugins/analysis/analysis_instance.grpc.pb.h"
#include "brivanta/client/plugins/analysis/analysis_language.grpc.pb.h"
#include "brivanta/client/plugins/analysis/analysis_metrics.grpc.pb.h"
#include "brivanta/client/plugins/analysis/analysis_model.grpc.pb.h"
#include "brivanta/client/plugins/analysis/analysis_tokenize.grpc.pb.h"
#include "brivanta/facade/analysis/analysis_dictionary_facade.grpc.pb.h"

namespace tolvane::test {

namespace fake_pa = brivanta::client::plugins::analysis;

// The three methods have separate replies. Answering an update therefore does not change what the
// next GetRuntimeConfig returns; a test that expects the new values to be read back has to set
// that reply too.
class FakeAnalysisConfigService final : public fake_pa::AnalysisConfigService::Service {
    // The macro takes the method name, then the request and the response type. The types have to
    // be spelled out because they do not always follow the method's name: GetMetrics, further
    // down, uses GetAnalysisMetricsRequest.
    TOLVANE_FAKE_UNARY(GetRuntimeConfig, fake_pa::GetRuntimeConfigRequest, fake_pa::GetRuntimeConfigResponse)
    TOLVANE_FAKE_UNARY(UpdateRuntimeConfig, fake_pa::UpdateRuntimeConfigRequest, fake_pa::UpdateRuntimeConfigResponse)
    TOLVANE_FAKE_UNARY(ResetRuntimeConfig, fake_pa::ResetRuntimeConfigRequest, fake_pa::ResetRuntimeConfigResponse)
};

class FakeAnalysisChunkService final : public fake_pa::AnalysisChunkService::Service {
    TOLVANE_FAKE_UNARY(ChunkSplit, fake_pa::ChunkSplitRequest, fake_pa::ChunkSplitResponse)
};

class FakeAnalysisLanguageService final : public fake_pa::AnalysisLanguageService::Service {
    TOLVANE_FAKE_UNARY(DetectLanguage, fake_pa::DetectLanguageRequest, fake_pa::DetectLanguageResponse)
};

class FakeAnalysisTokenizeService final : public fake_pa::AnalysisTokenizeService::Service {
    TOLVANE_FAKE_UNARY(Tokenize, fake_pa::TokenizeRequest, fake_pa::TokenizeResponse)
};

class FakeAnalysisDependencyService final : public fake_pa::AnalysisDependencyService::Service {
    TOLVANE_FAKE_UNARY(ParseDependencies, fake_pa::ParseDependenciesRequest, fake_pa::ParseDependenciesResponse)
    TOLVANE_FAKE_UNARY(ExtractRelations, fake_pa::ExtractRelationsRequest, fake_pa::ExtractRelationsResponse)
};

// Preloading or unloading gets its own answer and leaves the GetInstanceStatus reply as it was, so
// a test that follows an instance through these steps sets the status for each step.
class FakeAnalysisInstanceService final : public fake_pa::AnalysisInstanceService::Service {
    TOLVANE_FAKE_UNARY(GetInstanceStatus, fake_pa::GetInstanceStatusRequest, fake_pa::GetInstanceStatusResponse)
    TOLVANE_FAKE_UNARY(PreloadInstance, fake_pa::PreloadInstanceRequest, fake_pa::PreloadInstanceResponse)
    TOLVANE_FAKE_UNARY(UnloadInstance, fake_pa::UnloadInstanceRequest, fake_pa::UnloadInstanceResponse)
};

// Both methods use the same request and response messages, but the single read answers from
// `GetMetricsReplies` and the subscription plays `SubscribeMetricsScripts`. Setting one leaves the
// other as it was.
class FakeAnalysisMetricsService final : public fake_pa::AnalysisMetricsService::Service {
    TOLVANE_FAKE_UNARY(GetMetrics, fake_pa::GetAnalysisMetricsRequest, fake_pa::GetAnalysisMetricsResponse)
    TOLVANE_FAKE_SERVER_STREAM(SubscribeMetrics, fake_pa::GetAnalysisMetricsRequest,
        fake_pa::GetAnalysisMetricsResponse)
};

// The two downloads report progress in several messages and so take stream scripts; the other
// methods answer once. A finished download script does not add the model to the ListModels reply.
class FakeAnalysisModelService final : public fake_pa::AnalysisModelService::Service {
    TOLVANE_FAKE_UNARY(ListModels, fake_pa::ListModelsRequest, fake_pa::ListModelsResponse)
    TOLVANE_FAKE_SERVER_STREAM(DownloadModel, fake_pa::DownloadModelRequest, fake_pa::DownloadModelProgress)
    TOLVANE_FAKE_UNARY(DeleteModel, fake_pa::DeleteModelRequest, fake_pa::DeleteModelResponse)
    TOLVANE_FAKE_UNARY(SetActiveModel, fake_pa::SetActiveModelRequest, fake_pa::SetActiveModelResponse)
    TOLVANE_FAKE_UNARY(ImportModel, fake_pa::ImportModelRequest, fake_pa::ImportModelResponse)
    TOLVANE_FAKE_UNARY(ListFastTextModels, fake_pa::ListFastTextModelsRequest, fake_pa::ListFastTextModelsResponse)
    TOLVANE_FAKE_SERVER_STREAM(DownloadFastTextModel, fake_pa::DownloadFastTextModelRequest,
        fake_pa::DownloadFastTextModelProgress)
    TOLVANE_FAKE_UNARY(DeleteFastTextModel, fake_pa::DeleteFastTextModelRequest, fake_pa::DeleteFastTextModelResponse)
};

namespace fake_fa = brivanta::facade::analysis;

// The import stream's frames are recorded one by one, in arrival order, before the reply (from
// `ImportDictionaryHandler`, given every frame, when none is queued).
class FakeAnalysisDictionaryFacadeService final : public fake_fa::AnalysisDictionaryFacadeService::Service {
    TOLVANE_FAKE_UNARY(GetSupportedLanguages, fake_fa::GetSupportedLanguagesRequest,
        fake_fa::GetSupportedLanguagesResponse)
    TOLVANE_FAKE_UNARY(UpsertDictionary, fake_fa::UpsertDictionaryRequest, fake_fa::UpsertDictionaryResponse)
    TOLVANE_FAKE_UNARY(DeleteDictionary, fake_fa::DeleteDictionaryRequest, fake_fa::DeleteDictionaryResponse)
    TOLVANE_FAKE_UNARY(UpdateDictionaryEnabled, fake_fa::UpdateDictionaryEnabledRequest,
        fake_fa::UpdateDictionaryEnabledResponse)
    TOLVANE_FAKE_UNARY(AddDictionaryEntries, fake_fa::AddDictionaryEntriesRequest,
        fake_fa::AddDictionaryEntriesResponse)
    TOLVANE_FAKE_UNARY(RemoveDictionaryEntries, fake_fa::RemoveDictionaryEntriesRequest,
        fake_fa::RemoveDictionaryEntriesResponse)
    TOLVANE_FAKE_UNARY(UpdateDictionaryEntry, fake_fa::UpdateDictionaryEntryRequest,
        fake_fa::UpdateDictionaryEntryResponse)
    TOLVANE_FAKE_UNARY(ListDictionaries, fake_fa::ListDictionariesRequest, fake_fa::ListDictionariesResponse)
    TOLVANE_FAKE_UNARY(QueryEntries, fake_fa::QueryEntriesRequest, fake_fa::QueryEntriesResponse)
    TOLVANE_FAKE_UNARY(AddStopwords, fake_fa::AddStopwordsRequest, fake_fa::AddStopwordsResponse)
    TOLVANE_FAKE_UNARY(RemoveStopwords, fake_fa::RemoveStopwordsRequest, fake_fa::RemoveStopwordsResponse)
    TOLVANE_FAKE_UNARY(GetStopwords, fake_fa::GetStopwordsRequest, fake_fa::GetStopwordsResponse)
    TOLVANE_FAKE_UNARY(UpsertSynonymGroup, fake_fa::UpsertSynonymGroupRequest, fake_fa::UpsertSynonymGroupResponse)
    TOLVANE_FAKE_UNARY(DeleteSynonymGroup, fake_fa::DeleteSynonymGroupRequest, fake_fa::DeleteSynonymGroupResponse)
    TOLVANE_FAKE_UNARY(ListSynonymGroups, fake_fa::ListSynonymGroupsRequest, fake_fa::ListSynonymGroupsResponse)
    TOLVANE_FAKE_UNARY(ListAnalysisAssets, fake_fa::ListFacadeAnalysisAssetsRequest,
        fake_fa::ListFacadeAnalysisAssetsResponse)
    TOLVANE_FAKE_UNARY(GetAnalysisAssetContent, fake_fa::GetFacadeAnalysisAssetContentRequest,
        fake_fa::GetFacadeAnalysisAssetContentResponse)
    TOLVANE_FAKE_UNARY(UpsertAnalysisAsset, fake_fa::UpsertFacadeAnalysisAssetRequest,
        fake_fa::UpsertFacadeAnalysisAssetResponse)
    TOLVANE_FAKE_UNARY(DeleteAnalysisAsset, fake_fa::DeleteFacadeAnalysisAssetRequest,
        fake_fa::DeleteFacadeAnalysisAssetResponse)
    TOLVANE_FAKE_UNARY(ListAnalysisRuleFormOptions, fake_fa::ListAnalysisRuleFormOptionsRequest,
        fake_fa::ListAnalysisRuleFormOptionsResponse)
    TOLVANE_FAKE_SERVER_STREAM(ExportDictionary, fake_fa::ExportDictionaryRequest, fake_fa::ExportDictionaryResponse)

public:
    // Named like the members the macros provide, so tests script an import in the same way as any
    // unary method of this service.
    ReplyQueue<UnaryReply<fake_fa::ImportDictionaryResponse>> ImportDictionaryReplies;
    // Belongs to the service, not to one call, so frames of successive imports land in the same
    // log. A test that runs two imports has to tell their frames apart itself.
    RequestLog<fake_fa::ImportDictionaryRequest> ImportDictionaryFrames;
    // Gets the frames of one call and fills the response in place; the returned status becomes the
    // status of the call. It runs on a gRPC server thread and is read here without a lock, so set
    // it before calls can arrive and guard any state it shares with the test.
    std::function<grpc::Status(const std::vector<fake_fa::ImportDictionaryRequest>&, fake_fa::ImportDictionaryResponse*)>
        ImportDictionaryHandler;
    // Client-streaming: many request frames come in and one response goes out. Nothing is answered
    // while the client is still sending, even when the outcome is already scripted.
    grpc::Status ImportDictionary(grpc::ServerContext* context,
        grpc::ServerReader<fake_fa::ImportDictionaryRequest>* reader,
        fake_fa::ImportDictionaryResponse* response) override
    {
        // Local to the call, so overlapping imports do not mix their frames in what the handler
        // sees.
        std::vector<fake_fa::ImportDictionaryRequest> frames;
        fake_fa::ImportDictionaryRequest frame;
        // Read returns false once the client has finished writing or the stream has broken, so
        // frames received before a break are still recorded and passed on. A client that sends
        // nothing leaves `frames` empty, and the handler is called with an empty vector.
        while (reader->Read(&frame)) {
            // Logged inside the loop, so a test can see the first frames while the import is still
            // running.
            ImportDictionaryFrames.add(frame);
            // Stored as a copy because the next Read overwrites `frame`.
            frames.push_back(frame);
        }
        // A scripted reply wins over the handler. This lets a test force one import to fail while
        // a handler stays in place for the others.
        if (ImportDictionaryHandler && !ImportDictionaryReplies.scripted())
            return ImportDictionaryHandler(frames, response);
        // Also the path when no handler is set, whether or not a reply was queued.
        return ImportDictionaryReplies.next().answer(context, response);
    }
};

// The worker's eight services and the dictionary facade, added to a fake node agent together.
struct FakeAnalysisWorker {
    // Held by value, so the addresses that addTo hands out are those of these members and stay
    // valid just as long as the struct does.
    FakeAnalysisConfigService config;
    FakeAnalysisChunkService chunk;
    FakeAnalysisLanguageService language;
    FakeAnalysisTokenizeService tokenize;
    FakeAnalysisDependencyService dependency;
    FakeAnalysisInstanceService instance;
    FakeAnalysisMetricsService metrics;
    FakeAnalysisModelService model;
    FakeAnalysisDictionaryFacadeService dictionary;

    // A template, so it accepts any server type whose `addService` takes pointers to these service
    // classes. gRPC services have to be registered before the server starts, so call this first.
    template <class Server>
    void addTo(Server& server)
    {
        // A service added to the struct needs its own line here too; otherwise clients get an
        // unimplemented error for its methods.
        server.addService(&config);
        server.addService(&chunk);
        server.addService(&language);
        server.addService(&tokenize);
        server.addService(&dependency);
        server.addService(&instance);
        server.addService(&metrics);
        server.addService(&model);
        server.addService(&dictionary);
    }
};

} // namespace tolvane::test
