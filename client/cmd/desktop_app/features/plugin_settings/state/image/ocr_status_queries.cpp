/*
 * Three gRPC status calls are turned into providers that hold their replies as async values.
 * Building a provider runs startQuery, which watches the matching client and loads the fetch
 * coroutine's task into a new notifier. The coroutines share one shape: no client or a failed call
 * ends in an empty reply instead of an exception, so only the log tells the two apart. They write
 * through one shared logger, and refreshInstanceStatus drops the three results together.
 */
#include "features/plugin_settings/state/image/ocr_status_queries.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"

#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"

namespace tolvane {

namespace ocr = brivanta::client::plugins::image_ocr;

// The logger is a function-local static, built at the first call, so a caller in another source
// file does not depend on the order in which globals are initialised.
const TaggedLogger& imageInstanceLogger()
{
    static const TaggedLogger log(QStringLiteral("ImageInstanceProviders"));
    return log;
}

namespace {

// Response appears in no parameter, so the caller must name it. The empty braces give a reply
// whose optional holds nothing, the same value as for a null client.
template <class Response>
OcrStatusReply<Response> failedCall(const QString& prefix, const grpc::Status& status)
{
    // The message carries the public wording of the failure, while the raw status text travels in
    // the error field.
    imageInstanceLogger().e(prefix + publicErrorMessage(status), {.error = LogError(std::runtime_error(status.error_message()))});
    return {};
}

// The client is taken by value: the coroutine's frame then owns a share of it, which keeps it
// alive across the co_await even if the provider moves on to another client.
QCoro::Task<EnginesReply> fetchEngines(std::shared_ptr<const ImageEngineServiceClient> client)
{
    if (!client) {
        imageInstanceLogger().t(QStringLiteral("Engine client is null"));
        co_return EnginesReply{};
    }
    imageInstanceLogger().t(QStringLiteral("Fetching engine status..."));
    const auto answer = co_await client->getSupportedEngines(nullptr);
    if (!answer.ok()) {
        co_return failedCall<ocr::GetSupportedEnginesResponse>(QStringLiteral("GetSupportedEngines error: "), answer.status);
    }
    imageInstanceLogger().t(QStringLiteral("Got %1 engines").arg(answer.response.engines_size()));
    co_return EnginesReply{answer.response};
}

QCoro::Task<QueueReply> fetchQueue(std::shared_ptr<const ImageQueueServiceClient> client)
{
    if (!client) {
        imageInstanceLogger().t(QStringLiteral("Queue client is null"));
        co_return QueueReply{};
    }
    imageInstanceLogger().t(QStringLiteral("Fetching queue status..."));
    const auto answer = co_await client->getQueueStatus(nullptr);
    if (!answer.ok()) {
        co_return failedCall<ocr::GetQueueStatusResponse>(QStringLiteral("GetQueueStatus error: "), answer.status);
    }
    imageInstanceLogger().t(QStringLiteral("Queue status fetched successfully"));
    co_return QueueReply{answer.response};
}

QCoro::Task<MetricsReply> fetchMetrics(std::shared_ptr<const ImageMetricsServiceClient> client)
{
    if (!client) {
        imageInstanceLogger().t(QStringLiteral("Metrics client is null"));
        co_return MetricsReply{};
    }
    imageInstanceLogger().t(QStringLiteral("Fetching metrics..."));
    // Each group of metrics is requested by its own flag, so a card that needs a further group
    // also needs its flag set here.
    ocr::GetMetricsRequest request;
    request.set_include_system_metrics(true);
    request.set_include_queue_metrics(true);
    request.set_include_engine_metrics(true);
    request.set_include_processing_stats(true);
    const auto answer = co_await client->getMetrics(std::move(request), nullptr);
    if (!answer.ok()) {
        co_return failedCall<ocr::GetMetricsResponse>(QStringLiteral("GetMetrics error: "), answer.status);
    }
    imageInstanceLogger().t(QStringLiteral("Metrics fetched successfully"));
    co_return MetricsReply{answer.response};
}

// N is named by the caller, the rest is deduced. Fetch must accept the client pointer, null
// included, and return a task that N can load.
template <class N, class Fetch, class C>
std::unique_ptr<N> startQuery(Ref& ref, const Provider<std::shared_ptr<const C>>& clientValue, Fetch fetch)
{
    auto notifier = std::make_unique<N>();
    notifier->load(fetch(ref.watch(clientValue)));
    return notifier;
}

} // namespace

// The braces at the end list the provider that the lambda watches; the two must name the same
// client provider, here and in the two definitions below.
const NotifierProvider<EngineStatusNotifier> engineStatusProvider{"engineStatusProvider",
    [](Ref& ref) { return startQuery<EngineStatusNotifier>(ref, imageEngineClientProvider, fetchEngines); },
    {&imageEngineClientProvider}};
const NotifierProvider<QueueStatusNotifier> queueStatusProvider{"queueStatusProvider",
    [](Ref& ref) { return startQuery<QueueStatusNotifier>(ref, imageQueueClientProvider, fetchQueue); },
    {&imageQueueClientProvider}};
const NotifierProvider<MetricsQueryNotifier> metricsProvider{"metricsProvider",
    [](Ref& ref) { return startQuery<MetricsQueryNotifier>(ref, imageMetricsClientProvider, fetchMetrics); },
    {&imageMetricsClientProvider}};

void refreshInstanceStatus(ProviderContainer& scope)
{
    scope.invalidate(engineStatusProvider);
    scope.invalidate(queueStatusProvider);
    scope.invalidate(metricsProvider);
}

} // namespace tolvane
