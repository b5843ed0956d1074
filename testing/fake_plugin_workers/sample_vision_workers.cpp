/*
 * Gives the vision fakes fixed answers: recognition results, queue and metrics figures,
 * configuration, embeddings and rerank scores. The small builders create messages that the install
 * functions wrap as successful replies or stream scripts and set as fallbacks. Several figures
 * describe the same thing in different messages, such as the concurrency and memory limits, and
 * have to be changed together. Requests are not consulted, and saving a configuration does not
 * alter the one that is read back.
 */
#include "testing/fake_plugin_workers/sample_vision_workers.h"

namespace tolvane::test {

namespace {

// The full text is the three lines joined by newlines, so a change to one must be made in both
// places.
fake_ocr::OcrResult sampleResult()
{
    fake_ocr::OcrResult result;
    result.set_full_text("Tolvane 图片文字识别\n第二行示例文本\nThird sample line");
    int index = 0;
    for (const char* text : {"Tolvane 图片文字识别", "第二行示例文本", "Third sample line"}) {
        auto* line = result.add_lines();
        // The increment happens here, so the rest of the body sees 1, 2 and 3 while the stored
        // line indexes are 0, 1 and 2. The confidences come out as 0.94, 0.91 and 0.88, and the
        // test for 3 picks the last, English line.
        line->set_line_index(index++);
        line->set_text(text);
        line->set_confidence(0.97 - 0.03 * index);
        line->set_detected_language(index == 3 ? "en" : "zh");
    }
    auto* stats = result.mutable_statistics();
    // Written by hand to agree with the lines above. The characters are 14 + 7 + 17 = 38, counting
    // spaces but neither newlines nor UTF-8 bytes. The average, lowest and highest confidence are
    // those of the loop.
    stats->set_total_chars(38);
    stats->set_total_lines(3);
    stats->set_avg_confidence(0.91);
    stats->set_min_confidence(0.88);
    stats->set_max_confidence(0.94);
    stats->add_detected_languages("zh");
    stats->add_detected_languages("en");
    return result;
}

// Gives a snapshot that changes slightly with step, so successive messages of a live stream
// differ. Callers pass small values from zero upwards.
fake_ocr::GetMetricsResponse sampleMetrics(int step)
{
    fake_ocr::GetMetricsResponse metrics;
    auto* queue = metrics.mutable_queue();
    // Steps 0, 1 and 2 give 2, 3 and 4 pending tasks, then the cycle repeats. Current concurrency
    // alternates between 1 and 2, staying below the maximum of 4.
    queue->set_pending_tasks(2 + step % 3);
    queue->set_processing_tasks(1);
    queue->set_pending_images(6);
    queue->set_max_concurrency(4);
    queue->set_current_concurrency(1 + step % 2);
    queue->set_memory_limit_bytes(1024LL * 1048576);
    // Starts at 300 MiB and grows by 20 MiB a step. The LL suffix makes the product 64-bit. Step 0
    // uses 300 of 1024 MiB, about 0.29, close to the constant utilisation below.
    queue->set_queue_memory_bytes((300LL + 20 * step) * 1048576);
    queue->set_memory_utilization(0.3);
    queue->set_images_per_second(2.4);
    auto* processing = metrics.mutable_processing();
    processing->set_success_count(1280 + step);
    processing->set_failed_count(12);
    // Keeps the total equal to successes plus failures: 1280 + 12 = 1292, with both sides growing
    // by step.
    processing->set_total_images_processed(1292 + step);
    processing->set_total_chars_recognized(2500000);
    processing->set_avg_processing_time_ms(842);
    // Percentiles must not decrease from p50 to p99. The very large p99 stands for a few slow
    // images, which also fits a mean of 842 above the median of 610.
    processing->set_p50_processing_time_ms(610);
    processing->set_p95_processing_time_ms(2300);
    processing->set_p99_processing_time_ms(61000);
    processing->set_avg_confidence(0.912);
    processing->set_last_minute_count(14);
    // 90000 seconds are 25 hours, so a display of the uptime has to go past one day.
    metrics.mutable_process()->mutable_uptime()->set_seconds(90000);
    return metrics;
}

// Covers the seven OCR services. The blocks are independent of each other, apart from figures that
// should agree.
void installOcr(FakeVisionWorkers& workers)
{
    fake_ocr::GetSupportedEnginesResponse engines;
    auto* server = engines.add_engines();
    server->set_engine_type(fake_ocr::OCR_ENGINE_TYPE_PADDLE_OCR);
    server->set_name("PaddleOCR Server");
    server->set_version("3.0");
    server->set_available(true);
    server->set_status_message("就绪");
    server->set_description("高精度中英文识别，适合文档与截图");
    server->set_speed_rating(6);
    server->set_accuracy_rating(9);
    server->set_supports_table(true);
    server->set_supports_layout(true);
    server->add_supported_languages("zh");
    server->add_supported_languages("en");
    auto* mobile = engines.add_engines();
    mobile->set_engine_type(fake_ocr::OCR_ENGINE_TYPE_PADDLE_OCR_MOBILE);
    mobile->set_name("PaddleOCR Mobile");
    mobile->set_version("3.0");
    // One engine is available and the other is not, so callers meet both states. Fields not set
    // here, such as the description and supported languages, read as protobuf defaults.
    mobile->set_available(false);
    mobile->set_status_message("模型未下载");
    mobile->set_speed_rating(9);
    mobile->set_accuracy_rating(4);
    workers.engines.GetSupportedEnginesReplies.setFallback(UnaryReply<fake_ocr::GetSupportedEnginesResponse>::success(engines));

    fake_ocr::GetQueueStatusResponse queue;
    queue.mutable_queue()->set_pending_tasks(3);
    queue.mutable_queue()->set_max_concurrency(4);
    queue.mutable_queue()->set_is_accepting_tasks(true);
    workers.queue.GetQueueStatusReplies.setFallback(UnaryReply<fake_ocr::GetQueueStatusResponse>::success(queue));
    workers.metrics.GetMetricsReplies.setFallback(UnaryReply<fake_ocr::GetMetricsResponse>::success(sampleMetrics(0)));
    // Sends the snapshots for steps 0 to 2, the first being equal to the GetMetrics answer. The
    // script finishes with stayOpen, not end, because a metrics subscription is expected to last
    // beyond its first messages.
    StreamScript<fake_ocr::GetMetricsResponse> live;
    for (int step = 0; step < 3; ++step) {
        live.message(sampleMetrics(step));
    }
    workers.metrics.SubscribeMetricsScripts.setFallback(live.stayOpen());

    fake_cfg::GetEngineConfigResponse engine;
    engine.mutable_config()->mutable_strategy()->set_default_strategy(fake_cfg::ENGINE_STRATEGY_PADDLE_FIRST);
    engine.mutable_config()->mutable_fallback()->set_enable_fallback(true);
    engine.mutable_config()->mutable_fallback()->set_retry_count(2);
    engine.mutable_config()->mutable_fallback()->set_fallback_timeout_seconds(45);
    auto* features = engine.mutable_config()->mutable_features();
    features->set_enable_paragraph_parsing(true);
    features->set_enable_table_recognition(true);
    workers.engineConfig.GetConfigReplies.setFallback(UnaryReply<fake_cfg::GetEngineConfigResponse>::success(engine));
    fake_cfg::UpdateEngineConfigResponse engineSaved;
    engineSaved.set_success(true);
    workers.engineConfig.UpdateConfigReplies.setFallback(UnaryReply<fake_cfg::UpdateEngineConfigResponse>::success(engineSaved));
    fake_cfg::ResetEngineConfigResponse engineReset;
    engineReset.set_success(true);
    workers.engineConfig.ResetConfigReplies.setFallback(UnaryReply<fake_cfg::ResetEngineConfigResponse>::success(engineReset));

    fake_cfg::GetQueueConfigResponse queueConfig;
    // The concurrency of 4 and the memory limit of 1024 MB repeat the values in sampleMetrics; the
    // queue status also reports a concurrency of 4.
    queueConfig.mutable_config()->mutable_capacity()->set_max_concurrency(4);
    queueConfig.mutable_config()->mutable_capacity()->set_max_queue_size(200);
    queueConfig.mutable_config()->mutable_timeout()->set_task_timeout_seconds(300);
    queueConfig.mutable_config()->mutable_memory()->set_enable_memory_limit(true);
    queueConfig.mutable_config()->mutable_memory()->set_memory_limit_mb(1024);
    workers.queueConfig.GetConfigReplies.setFallback(UnaryReply<fake_cfg::GetQueueConfigResponse>::success(queueConfig));
    fake_cfg::UpdateQueueConfigResponse queueSaved;
    queueSaved.set_success(true);
    workers.queueConfig.UpdateConfigReplies.setFallback(UnaryReply<fake_cfg::UpdateQueueConfigResponse>::success(queueSaved));
    fake_cfg::ResetQueueConfigResponse queueReset;
    queueReset.set_success(true);
    workers.queueConfig.ResetConfigReplies.setFallback(UnaryReply<fake_cfg::ResetQueueConfigResponse>::success(queueReset));

    fake_ocr::RecognizeImageResponse recognised;
    *recognised.mutable_result() = sampleResult();
    recognised.set_processing_time_ms(842);
    // Names the engine that is listed as available above.
    recognised.set_engine_used(fake_ocr::OCR_ENGINE_TYPE_PADDLE_OCR);
    workers.ocr.RecognizeImageReplies.setFallback(UnaryReply<fake_ocr::RecognizeImageResponse>::success(recognised));
    fake_ocr::SubmitBatchTaskResponse submitted;
    // Each submission gets this same id, so two demo batches cannot be told apart by it.
    submitted.set_batch_id("demo-batch");
    workers.batch.SubmitBatchTaskReplies.setFallback(UnaryReply<fake_ocr::SubmitBatchTaskResponse>::success(submitted));
    // A single event reports completion at once, with no intermediate progress.
    fake_ocr::BatchTaskProgressEvent done;
    done.set_event_type(fake_ocr::PROGRESS_EVENT_TYPE_COMPLETED);
    done.set_overall_progress(1);
    workers.batch.SubscribeBatchTaskProgressScripts.setFallback(StreamScript<fake_ocr::BatchTaskProgressEvent>().message(done));
    // The demo cannot know the page's image ids, so the final results are left empty and every
    // image of a demo batch keeps its status; single images are recognised.
    workers.batch.GetBatchTaskResultReplies.setFallback(UnaryReply<fake_ocr::GetBatchTaskResultResponse>::success({}));
}

// A template because the text and image responses are separate types with the same setters.
template <class Response>
Response sampleEmbedding()
{
    Response response;
    // Multiplying by 37 and taking the remainder by 200 scatters the values over -0.1 to 0.099.
    // The first three are -0.1, -0.063 and -0.026. As 37 and 200 share no factor, 200 different
    // values appear before the pattern repeats. The loop bound must match the dimension set below.
    // Each call gives the same vector, so different inputs appear identical.
    for (int i = 0; i < 384; ++i) {
        response.add_vector(0.001 * ((i * 37) % 200) - 0.1);
    }
    response.set_dimension(384);
    response.set_provider("sentence-transformers");
    response.set_model_name("all-MiniLM-L6-v2");
    response.set_processing_time_us(4200);
    return response;
}

// Info, Metrics and Updated occur only inside the body, so the compiler cannot deduce them and
// callers must spell out the template arguments. The model name and dimension are used only for
// the provider information.
template <class Worker, class Info, class Metrics, class Updated>
void installEmbedding(Worker& worker, const char* model, int dimension)
{
    Info info;
    info.mutable_provider()->set_provider("sentence-transformers");
    info.mutable_provider()->set_model_name(model);
    info.mutable_provider()->set_dimension(dimension);
    info.mutable_provider()->set_available(true);
    worker.GetProviderInfoReplies.setFallback(UnaryReply<Info>::success(info));
    Metrics metrics;
    metrics.set_total_requests(1520);
    // Matches the provider figures below: 1500 successes out of 1520 requests are about 0.987.
    metrics.set_success_rate(0.987);
    metrics.set_cache_hit_rate(0.42);
    metrics.set_average_latency_ms(12.5);
    // Indexing the protobuf map creates the entry. The key repeats the provider name given in the
    // provider information, so the two can be matched.
    auto& figures = (*metrics.mutable_provider_metrics())["sentence-transformers"];
    figures.set_total_requests(1520);
    figures.set_success_requests(1500);
    figures.set_average_latency_ms(12.5);
    worker.GetMetricsReplies.setFallback(UnaryReply<Metrics>::success(metrics));
    Updated updated;
    updated.set_success(true);
    worker.UpdateProviderReplies.setFallback(UnaryReply<Updated>::success(updated));
}

} // namespace

void installSampleVisionWorkers(FakeVisionWorkers& workers)
{
    installOcr(workers);
    installEmbedding<FakeTextEmbeddingWorkerService, fake_te::GetProviderInfoResponse, fake_te::GetTextEmbeddingMetricsResponse,
        fake_te::UpdateProviderResponse>(workers.textEmbedding, "all-MiniLM-L6-v2", 384);
    installEmbedding<FakeImageEmbeddingWorkerService, fake_ie::GetProviderInfoResponse,
        fake_ie::GetImageEmbeddingMetricsResponse, fake_ie::UpdateProviderResponse>(workers.imageEmbedding, "ViT-B/32", 512);
    // The embedding replies are set outside installEmbedding because their member names differ
    // between the two workers.
    workers.textEmbedding.TextEmbedReplies.setFallback(
        UnaryReply<fake_te::TextEmbedResponse>::success(sampleEmbedding<fake_te::TextEmbedResponse>()));
    workers.imageEmbedding.ImageEmbedReplies.setFallback(
        UnaryReply<fake_ie::ImageEmbedResponse>::success(sampleEmbedding<fake_ie::ImageEmbedResponse>()));
    fake_rr::RerankResponse reranked;
    // Ordered by falling score, while index points back to a document's position in the request:
    // document 2 comes second and document 1 last. Index 3 has a counterpart only when the request
    // holds at least four documents.
    for (auto [index, score] : std::vector<std::pair<int, float>>{{0, 0.93f}, {2, 0.58f}, {3, 0.41f}, {1, 0.07f}}) {
        auto* result = reranked.add_results();
        result->set_index(index);
        result->set_score(score);
    }
    reranked.set_processing_time_ms(37);
    reranked.set_model_id("bge-reranker-v2-m3");
    workers.rerank.RerankReplies.setFallback(UnaryReply<fake_rr::RerankResponse>::success(reranked));
}

} // namespace tolvane::test
