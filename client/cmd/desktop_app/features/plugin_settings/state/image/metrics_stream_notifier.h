#pragma once

// The OCR worker's live metrics: one SubscribeMetrics stream for the whole app, kept open after
// the instance tab closes. A stream error shows as an error and reopens the stream 5 s later
// (app clock) if the error still stands then; a failing message or the end of the stream arms
// nothing. The client is read from the container given to the last start.
//
//   auto& metrics = scope.read(metricsStreamProvider);
//   metrics.startSubscription(scope);            // 2000 ms
//   metrics.updateInterval(5000);                // reopens only while connected

#include "features/plugin_settings/data/image/image_status_clients.h"

#include "core/async/timer.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <optional>

namespace tolvane {

class ProviderContainer;

struct MetricsStreamState {
    std::optional<brivanta::client::plugins::image_ocr::GetMetricsResponse> latestMetrics;
    bool isConnected = false;
    std::optional<QString> error;

    bool operator==(const MetricsStreamState& other) const;
};

enum class MetricsBadge { disconnected, live, connecting };

// Error first, then connected, else connecting.
MetricsBadge metricsBadgeOf(const MetricsStreamState& state);

class MetricsStreamNotifier : public Notifier<MetricsStreamState> {
public:
    static constexpr int kDefaultIntervalMs = 2000;
    static constexpr qint64 kReopenDelayMs = 5000;

    ~MetricsStreamNotifier() override;

    void startSubscription(ProviderContainer& scope, int intervalMs = kDefaultIntervalMs);
    void updateInterval(int intervalMs);
    int intervalMs() const { return intervalMs_; }

private:
    void onMessage(const brivanta::client::plugins::image_ocr::GetMetricsResponse& response);
    void onFinished(const grpc::Status& status);

    ProviderContainer* scope_ = nullptr;
    ImageMetricsServiceClient::MetricsStream subscription_;
    Timer retryTimer_;
    int intervalMs_ = kDefaultIntervalMs;
};

extern const NotifierProvider<MetricsStreamNotifier> metricsStreamProvider;

} // namespace tolvane
