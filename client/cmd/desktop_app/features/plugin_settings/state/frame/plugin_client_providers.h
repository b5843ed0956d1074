#pragma once

// The plug-in kinds' service clients: none while the kind's channel is none, else a client on
// that channel with the kind's worker-type header, the routing-scope header and a scope check
// bound to the scope of the moment. A client is rebuilt when its channel becomes another object
// or the routing scope changes; calls of a client built before fail with CANCELLED
// "插件请求范围已改变".

#include "features/plugin_settings/data/asr/asr_service_client.h"
#include "features/plugin_settings/data/diarization/diarization_service_client.h"
#include "features/plugin_settings/data/image/image_config_clients.h"
#include "features/plugin_settings/data/image/image_recognition_clients.h"
#include "features/plugin_settings/data/image/image_status_clients.h"
#include "features/plugin_settings/data/image_embedding/image_embedding_service_client.h"
#include "features/plugin_settings/data/rerank/rerank_service_client.h"
#include "features/plugin_settings/data/text_embedding/text_embedding_service_client.h"
#include "features/plugin_settings/data/translation/translation_service_client.h"
#include "features/plugin_settings/data/tts/tts_service_client.h"
#include "features/plugins/data/hardware/hardware_monitoring_service_client.h"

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

extern const Provider<std::shared_ptr<const EngineConfigServiceClient>> engineConfigClientProvider;
extern const Provider<std::shared_ptr<const QueueConfigServiceClient>> queueConfigClientProvider;
extern const Provider<std::shared_ptr<const ImageMetricsServiceClient>> imageMetricsClientProvider;
extern const Provider<std::shared_ptr<const ImageQueueServiceClient>> imageQueueClientProvider;
extern const Provider<std::shared_ptr<const ImageEngineServiceClient>> imageEngineClientProvider;
extern const Provider<std::shared_ptr<const ImageOcrServiceClient>> imageOcrClientProvider;
extern const Provider<std::shared_ptr<const ImageBatchServiceClient>> imageBatchClientProvider;
extern const Provider<std::shared_ptr<const TextEmbeddingServiceClient>> textEmbeddingClientProvider;
extern const Provider<std::shared_ptr<const ImageEmbeddingServiceClient>> imageEmbeddingClientProvider;
extern const Provider<std::shared_ptr<const RerankServiceClient>> rerankClientProvider;

// The monitoring client value of a kind that has one, else null.
const Provider<HardwareClient>* hardwareMonitoringClientProviderFor(brivanta::client::common::WorkerType workerType);

} // namespace tolvane
