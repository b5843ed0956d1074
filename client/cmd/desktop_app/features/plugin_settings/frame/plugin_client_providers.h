#pragma once

// The plug-in kinds' service clients: none while the kind's channel is none, else a client on
// that channel with the kind's worker-type header, the routing-scope header and a scope check
// bound to the scope of the moment. A client is rebuilt when its channel becomes another object
// or the routing scope changes; calls of a client built before fail with CANCELLED
// "插件请求范围已改变". The image OCR, image embedding, text embedding and rerank service clients
// come with those kinds' own settings.

#include "features/plugin_settings/asr/asr_service_client.h"
#include "features/plugin_settings/diarization/diarization_service_client.h"
#include "features/plugin_settings/translation/translation_service_client.h"
#include "features/plugin_settings/tts/tts_service_client.h"
#include "features/plugins/presentation/hardware/hardware_monitoring_service_client.h"

#include "core/state/provider.h"
#include "core/state/ref.h"

#include <memory>

namespace tolvane {

using HardwareClient = std::shared_ptr<const HardwareMonitoringServiceClient>;

extern const Provider<std::shared_ptr<const ASRServiceClient>> asrClientProvider;
extern const Provider<HardwareClient> asrHardwareMonitoringClientProvider;
extern const Provider<std::shared_ptr<const TTSServiceClient>> ttsClientProvider;
extern const Provider<HardwareClient> ttsHardwareMonitoringClientProvider;
extern const Provider<std::shared_ptr<const DiarizationServiceClient>> diarizationClientProvider;
extern const Provider<std::shared_ptr<const TranslationServiceClient>> translationClientProvider;
extern const Provider<HardwareClient> translationHardwareMonitoringClientProvider;
extern const Provider<HardwareClient> imageEmbeddingHardwareMonitoringClientProvider;
extern const Provider<HardwareClient> textEmbeddingHardwareMonitoringClientProvider;
extern const Provider<HardwareClient> rerankHardwareMonitoringClientProvider;

// The monitoring client value of a kind that has one, else null.
const Provider<HardwareClient>* hardwareMonitoringClientProviderFor(brivanta::client::common::WorkerType workerType);

} // namespace tolvane
