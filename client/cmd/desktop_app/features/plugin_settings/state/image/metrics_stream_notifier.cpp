/*
 * Keeps a metrics stream open and turns its events into published state. startSubscription
 * replaces the current stream, onMessage stores each good answer, and onFinished records the end
 * and, on an error status, arms a timer that leads back to startSubscription. Failures and
 * closings carry the last metrics along, so the figures stay in the state while the stream is
 * down. The container and interval of the last start are remembered because the timer and
 * updateInterval reopen the stream with them.
 */
#include "features/plugin_settings/state/image/metrics_stream_notifier.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/state/image/ocr_status_queries.h"

#include "core/async/clock.h"
#include "core/log/tagged_logger.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"

namespace tolvane {

namespace ocr = brivanta::client::plugins::image_ocr;

bool MetricsStreamState::operator==(const MetricsStreamState& other) const
{
    // Protobuf messages have no equality operator, so the serialized bytes are compared. Both
    // sides are known to hold metrics by the time they are dereferenced.
    const bool sameMetrics = latestMetrics.has_value() == other.latestMetrics.has_value()
        && (!latestMetrics || latestMetrics->SerializeAsString() == other.latestMetrics->SerializeAsString());
    return sameMetrics && isConnected == other.isConnected && error == other.error;
}

MetricsBadge metricsBadgeOf(const MetricsStreamState& state)
{
    if (state.error) {
        return MetricsBadge::disconnected;
    }
    // Not connected and without an error is the state before the first start and also after a
    // stream that closed with OK; both show as connecting.
    return state.isConnected ? MetricsBadge::live : MetricsBadge::connecting;
}

MetricsStreamNotifier::~MetricsStreamNotifier()
{
    retryTimer_.cancel();
    if (subscription_) {
        subscription_->cancel();
    }
}

void MetricsStreamNotifier::startSubscription(ProviderContainer& scope, int intervalMs)
{
    scope_ = &scope;
    intervalMs_ = intervalMs;
    if (auto previous = std::move(subscription_)) {
        previous->cancel();
    }
    const auto client = scope.read(imageMetricsClientProvider);
    if (!client) {
        // No retry is armed here, and updateInterval does not reopen either, since isConnected is
        // false.
        setState({state().latestMetrics, false, QStringLiteral("Metrics client is null")});
        return;
    }
    imageInstanceLogger().t(QStringLiteral("Starting metrics subscription, interval: %1ms").arg(intervalMs));
    ocr::SubscribeMetricsRequest request;
    request.set_interval_ms(intervalMs);
    request.set_include_system_metrics(true);
    request.set_include_queue_metrics(true);
    request.set_include_engine_metrics(true);
    request.set_include_processing_stats(true);
    request.set_only_on_change(false);
    StreamHandlers<ocr::GetMetricsResponse> handlers;
    // The handlers hold a QPointer, so an event that arrives after the notifier is gone is
    // dropped.
    QPointer self(this);
    handlers.onMessage = [self](const ocr::GetMetricsResponse& response) {
        if (self) {
            self->onMessage(response);
        }
    };
    handlers.onFinished = [self](const CallStatus& end) {
        if (self) {
            self->onFinished(end.status);
        }
    };
    subscription_ = client->subscribeMetrics(std::move(request), std::move(handlers));
    // A refusal at the start has already ended the stream through onFinished.
    if (subscription_ && !subscription_->isFinished()) {
        // Publishing connected after a refusal would wipe the error that the retry timer looks
        // for, and the stream would not be reopened.
        setState({state().latestMetrics, true, std::nullopt});
    }
}

void MetricsStreamNotifier::onMessage(const ocr::GetMetricsResponse& response)
{
    // The stream itself is left open, so the next good message clears the error and sets the state
    // back to connected.
    if (hasFailure(response)) {
        const QString message = safePublicMessage(response.error());
        imageInstanceLogger().t(QStringLiteral("Metrics stream error: ") + message);
        setState({state().latestMetrics, false, message});
        return;
    }
    setState({response, true, std::nullopt});
}

void MetricsStreamNotifier::onFinished(const grpc::Status& status)
{
    if (status.ok()) {
        imageInstanceLogger().t(QStringLiteral("Metrics stream closed"));
        setState({state().latestMetrics, false, std::nullopt});
        return;
    }
    const QString message = publicErrorMessage(status);
    imageInstanceLogger().t(QStringLiteral("Metrics stream exception: ") + message);
    setState({state().latestMetrics, false, message});
    retryTimer_ = clock().singleShot(kReopenDelayMs, this, [this] {
        if (state().error && scope_) {
            startSubscription(*scope_, intervalMs_);
        }
    });
}

void MetricsStreamNotifier::updateInterval(int intervalMs)
{
    if (intervalMs == intervalMs_) {
        return;
    }
    // Stored even while disconnected, so a pending retry uses it: a change from 2000 to 5000
    // during the wait reopens at 5000 ms.
    intervalMs_ = intervalMs;
    if (state().isConnected && scope_) {
        startSubscription(*scope_, intervalMs);
    }
}

const NotifierProvider<MetricsStreamNotifier> metricsStreamProvider{
    "metricsStreamProvider", [](Ref&) { return std::make_unique<MetricsStreamNotifier>(); }};

} // namespace tolvane
