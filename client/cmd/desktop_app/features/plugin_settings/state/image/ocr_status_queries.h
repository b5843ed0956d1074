#pragma once

// The OCR worker's engines, queue and metrics, each asked once and kept for the run: again when
// its client changes (the worker came, went or was replaced) and after refreshInstanceStatus. A
// query without a client, or whose call failed, holds none; the failure is only logged. A reply
// that carries an error is still the result: the cards judge it.
//
//   const auto& engines = scope.read(engineStatusProvider).state();   // AsyncValue<...>
//   refreshInstanceStatus(scope);

#include "features/plugin_settings/data/image/image_status_clients.h"

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <optional>

namespace tolvane {

class ProviderContainer;
class TaggedLogger;

// The log of the instance tab's status queries and metrics stream ("ImageInstanceProviders").
const TaggedLogger& imageInstanceLogger();

// A reply held by a query; equal when the bytes are.
template <class Response>
struct OcrStatusReply {
    std::optional<Response> response;

    bool operator==(const OcrStatusReply& other) const
    {
        return response.has_value() == other.response.has_value()
            && (!response || response->SerializeAsString() == other.response->SerializeAsString());
    }
};

using EnginesReply = OcrStatusReply<brivanta::client::plugins::image_ocr::GetSupportedEnginesResponse>;
using QueueReply = OcrStatusReply<brivanta::client::plugins::image_ocr::GetQueueStatusResponse>;
using MetricsReply = OcrStatusReply<brivanta::client::plugins::image_ocr::GetMetricsResponse>;

using EngineStatusNotifier = AsyncValueNotifier<EnginesReply>;
using QueueStatusNotifier = AsyncValueNotifier<QueueReply>;
using MetricsQueryNotifier = AsyncValueNotifier<MetricsReply>;

extern const NotifierProvider<EngineStatusNotifier> engineStatusProvider;
extern const NotifierProvider<QueueStatusNotifier> queueStatusProvider;
extern const NotifierProvider<MetricsQueryNotifier> metricsProvider;

// Discards the three results, in this order; each is asked again at its next use.
void refreshInstanceStatus(ProviderContainer& scope);

} // namespace tolvane
