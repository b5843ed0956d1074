/*
 * Derives a fake from each generated gRPC service of the vision and embedding workers, then groups
 * them in FakeVisionWorkers so that one addTo call registers them all. Answers are set on members
 * named after each rpc, ending in Replies for unary calls and in Scripts for streams. The short
 * namespace aliases are visible to every file that includes this header, and the sample installer
 * relies on them.
 */
#pragma once

// The vision and embedding plug-in workers for tests: the image OCR worker's seven services, the
// two embedding workers and the rerank worker, each method answering from its queue
// (`ocr.batch.SubscribeBatchTaskProgressScripts.push(StreamScript<BatchTaskProgressEvent>()...)`).

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/client/plugins/image_embedding/image_embedding.grpc.pb.h"
#include "brivanta/client/plugins/image_ocr/config/engine.grpc.pb.h"
#include "brivanta/client/plugins/image_ocr/config/queue.grpc.pb.h"
#include "brivanta/client/plugins/image_ocr/image_metrics_service.grpc.pb.h"
#include "brivanta/client/plugins/image_ocr/image_ocr_batch.grpc.pb.h"
#include "brivanta/client/plugins/image_ocr/image_ocr_engine.grpc.pb.h"
#include "brivanta/client/plugins/image_ocr/image_ocr_queue.grpc.pb.h"
#include "brivanta/client/plugins/image_ocr/image_ocr_service.grpc.pb.h"
#include "brivanta/client/plugins/rerank/rerank.grpc.pb.h"
#include "brivanta/client/plugins/text_embedding/text_embedding.grpc.pb.h"

namespace tolvane::test {

namespace fake_ocr = brivanta::client::plugins::image_ocr;
namespace fake_cfg = brivanta::client::plugins::image_ocr::config;
namespace fake_te = brivanta::client::plugins::text_embedding;
namespace fake_ie = brivanta::client::plugins::image_embedding;
namespace fake_rr = brivanta::client::plugins::rerank;

// UpdateConfig and GetConfig have separate reply members. A successful update does not change what
// GetConfig answers; a test that needs the new values must set them there too.
class FakeEngineConfigService final : public fake_cfg::EngineConfigService::Service {
    TOLVANE_FAKE_UNARY(GetConfig, fake_cfg::GetEngineConfigRequest, fake_cfg::GetEngineConfigResponse)
    TOLVANE_FAKE_UNARY(UpdateConfig, fake_cfg::UpdateEngineConfigRequest, fake_cfg::UpdateEngineConfigResponse)
    TOLVANE_FAKE_UNARY(ResetConfig, fake_cfg::ResetEngineConfigRequest, fake_cfg::ResetEngineConfigResponse)
};

// Uses the same rpc names as the engine configuration fake but its own message types, so each
// needs its own replies.
class FakeQueueConfigService final : public fake_cfg::QueueConfigService::Service {
    TOLVANE_FAKE_UNARY(GetConfig, fake_cfg::GetQueueConfigRequest, fake_cfg::GetQueueConfigResponse)
    TOLVANE_FAKE_UNARY(UpdateConfig, fake_cfg::UpdateQueueConfigRequest, fake_cfg::UpdateQueueConfigResponse)
    TOLVANE_FAKE_UNARY(ResetConfig, fake_cfg::ResetQueueConfigRequest, fake_cfg::ResetQueueConfigResponse)
};

// The single call and the subscription share one response type, so the same snapshot builder can
// feed both.
class FakeImageMetricsService final : public fake_ocr::ImageMetricsService::Service {
    TOLVANE_FAKE_UNARY(GetMetrics, fake_ocr::GetMetricsRequest, fake_ocr::GetMetricsResponse)
    TOLVANE_FAKE_SERVER_STREAM(SubscribeMetrics, fake_ocr::SubscribeMetricsRequest, fake_ocr::GetMetricsResponse)
};

// Answers with GetQueueStatusResponse, which is set apart from the queue figures inside
// GetMetricsResponse. A test that compares the two has to keep them in step.
class FakeImageQueueService final : public fake_ocr::ImageQueueService::Service {
    TOLVANE_FAKE_UNARY(GetQueueStatus, fake_ocr::GetQueueStatusRequest, fake_ocr::GetQueueStatusResponse)
};

class FakeImageEngineService final : public fake_ocr::ImageEngineService::Service {
    TOLVANE_FAKE_UNARY(GetSupportedEngines, fake_ocr::GetSupportedEnginesRequest, fake_ocr::GetSupportedEnginesResponse)
};

class FakeImageOcrService final : public fake_ocr::ImageOcrService::Service {
    TOLVANE_FAKE_UNARY(RecognizeImage, fake_ocr::RecognizeImageRequest, fake_ocr::RecognizeImageResponse)
};

// Submitting, following progress and fetching results are three independent answers. Nothing here
// links them by batch id, so a test that plays a whole batch must script all three consistently.
class FakeImageBatchService final : public fake_ocr::ImageBatchService::Service {
    TOLVANE_FAKE_UNARY(SubmitBatchTask, fake_ocr::SubmitBatchTaskRequest, fake_ocr::SubmitBatchTaskResponse)
    TOLVANE_FAKE_UNARY(GetBatchTaskResult, fake_ocr::GetBatchTaskResultRequest, fake_ocr::GetBatchTaskResultResponse)
    TOLVANE_FAKE_SERVER_STREAM(SubscribeBatchTaskProgress, fake_ocr::SubscribeBatchTaskProgressRequest,
        fake_ocr::BatchTaskProgressEvent)
};

// UpdateProvider, GetProviderInfo and GetMetrics carry the same names as in the image embedding
// fake. The installEmbedding template depends on that to fill both workers, so renaming one of
// them in a single class would break its compilation.
class FakeTextEmbeddingWorkerService final : public fake_te::TextEmbeddingService::Service {
    TOLVANE_FAKE_UNARY(TextEmbed, fake_te::TextEmbedRequest, fake_te::TextEmbedResponse)
    TOLVANE_FAKE_UNARY(UpdateProvider, fake_te::UpdateProviderRequest, fake_te::UpdateProviderResponse)
    TOLVANE_FAKE_UNARY(GetProviderInfo, fake_te::GetProviderInfoRequest, fake_te::GetProviderInfoResponse)
    TOLVANE_FAKE_UNARY(GetMetrics, fake_te::GetTextEmbeddingMetricsRequest, fake_te::GetTextEmbeddingMetricsResponse)
};

// Only the embedding rpc itself differs in name from the text worker, which is why its reply is
// installed separately from the shared ones.
class FakeImageEmbeddingWorkerService final : public fake_ie::ImageEmbeddingService::Service {
    TOLVANE_FAKE_UNARY(ImageEmbed, fake_ie::ImageEmbedRequest, fake_ie::ImageEmbedResponse)
    TOLVANE_FAKE_UNARY(UpdateProvider, fake_ie::UpdateProviderRequest, fake_ie::UpdateProviderResponse)
    TOLVANE_FAKE_UNARY(GetProviderInfo, fake_ie::GetProviderInfoRequest, fake_ie::GetProviderInfoResponse)
    TOLVANE_FAKE_UNARY(GetMetrics, fake_ie::GetImageEmbeddingMetricsRequest, fake_ie::GetImageEmbeddingMetricsResponse)
};

class FakeRerankWorkerService final : public fake_rr::RerankService::Service {
    TOLVANE_FAKE_UNARY(Rerank, fake_rr::RerankRequest, fake_rr::RerankResponse)
};

// Owns the services by value. A member's name is the path a test uses to reach its replies, as in
// workers.batch.SubmitBatchTaskReplies.
struct FakeVisionWorkers {
    FakeEngineConfigService engineConfig;
    FakeQueueConfigService queueConfig;
    FakeImageMetricsService metrics;
    FakeImageQueueService queue;
    FakeImageEngineService engines;
    FakeImageOcrService ocr;
    FakeImageBatchService batch;
    FakeTextEmbeddingWorkerService textEmbedding;
    FakeImageEmbeddingWorkerService imageEmbedding;
    FakeRerankWorkerService rerank;

    // Registers addresses of the members, so the struct must neither move nor be destroyed while
    // the server can still call them. A service added to the struct also needs a line here, or
    // clients cannot reach it.
    template <class Server>
    void addTo(Server& server)
    {
        server.addService(&engineConfig);
        server.addService(&queueConfig);
        server.addService(&metrics);
        server.addService(&queue);
        server.addService(&engines);
        server.addService(&ocr);
        server.addService(&batch);
        server.addService(&textEmbedding);
        server.addService(&imageEmbedding);
        server.addService(&rerank);
    }
};

} // namespace tolvane::test
