/*
 * Derives service clients from the channel providers, all through the clientOf factory. A watched
 * channel yields either null or a client whose calls are scoped by localPluginScopedCalls, so
 * consumers have to handle a null client whenever no worker channel is present. Several clients
 * can share one channel, as the hardware monitoring and image clients do.
 * hardwareMonitoringClientProviderFor picks the monitoring provider for a worker type.
 */
#include "features/plugin_settings/state/frame/plugin_client_providers.h"

#include "features/plugin_settings/state/frame/plugin_channel_providers.h"

#include "core/workspace/capability_routing_scope_provider.h"
#include "core/workspace/plugin_scope_binding.h"

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

// Returns a factory for one client type on one channel provider. The channel and worker type are
// separate arguments that nothing cross-checks, so each definition below must pass a matching
// pair, or calls would carry the wrong type for their channel.
template <class Client>
typename Provider<std::shared_ptr<const Client>>::Factory clientOf(
    const NotifierProvider<PluginChannelNotifier>& channelValue, WorkerType workerType)
{
    // The provider is captured by reference and used whenever the factory runs, so it must outlive
    // the factory; the arguments below are namespace-scope objects. During static initialization
    // only its address is taken, so it does not matter which source file is initialized first.
    return [&channelValue, workerType](Ref& ref) -> std::shared_ptr<const Client> {
        // Watching comes before the null test so that a provider that returned null is computed
        // again once a channel appears. The local copy keeps the channel alive while the client is
        // built.
        const std::shared_ptr<GrpcChannel> channel = ref.watch(channelValue);
        if (!channel) {
            return nullptr;
        }
        // The ref is passed on so that the call scope is bound during this build. This is reached
        // only with a channel, so the scope is not consulted while there is none.
        return std::make_shared<const Client>(localPluginScopedCalls(ref, channel, workerType));
    };
}

} // namespace

// The dependency list repeats what the factory uses: the channel provider passed to clientOf and
// the routing scope reached through localPluginScopedCalls. Keep both in step when changing
// either.
const Provider<std::shared_ptr<const ASRServiceClient>> asrClientProvider{"asrClientProvider",
    clientOf<ASRServiceClient>(asrChannelProvider, common::WORKER_TYPE_ASR),
    {&asrChannelProvider, &capabilityRoutingScopeProvider}};
// Hardware monitoring uses the same channel and worker type as the speech client, so both turn
// null together. HardwareClient is the shared pointer type that clientOf returns for this service.
const Provider<HardwareClient> asrHardwareMonitoringClientProvider{"asrHardwareMonitoringClientProvider",
    clientOf<HardwareMonitoringServiceClient>(asrChannelProvider, common::WORKER_TYPE_ASR),
    {&asrChannelProvider, &capabilityRoutingScopeProvider}};
const Provider<std::shared_ptr<const TTSServiceClient>> ttsClientProvider{"ttsClientProvider",
    clientOf<TTSServiceClient>(ttsChannelProvider, common::WORKER_TYPE_TTS),
    {&ttsChannelProvider, &capabilityRoutingScopeProvider}};
const Provider<HardwareClient> ttsHardwareMonitoringClientProvider{"ttsHardwareMonitoringClientProvider",
    clientOf<HardwareMonitoringServiceClient>(ttsChannelProvider, common::WORKER_TYPE_TTS),
    {&ttsChannelProvider, &capabilityRoutingScopeProvider}};
const Provider<std::shared_ptr<const DiarizationServiceClient>> diarizationClientProvider{
    "diarizationClientProvider",
    clientOf<DiarizationServiceClient>(diarizationChannelProvider, common::WORKER_TYPE_DIARIZATION),
    {&diarizationChannelProvider, &capabilityRoutingScopeProvider}};
const Provider<std::shared_ptr<const TranslationServiceClient>> translationClientProvider{
    "translationClientProvider",
    clientOf<TranslationServiceClient>(translationChannelProvider, common::WORKER_TYPE_TRANSLATION),
    {&translationChannelProvider, &capabilityRoutingScopeProvider}};
const Provider<HardwareClient> translationHardwareMonitoringClientProvider{
    "translationHardwareMonitoringClientProvider",
    clientOf<HardwareMonitoringServiceClient>(translationChannelProvider, common::WORKER_TYPE_TRANSLATION),
    {&translationChannelProvider, &capabilityRoutingScopeProvider}};
// The embedding kinds and rerank have their monitoring clients written out here, while their main
// service clients come from the macro below.
const Provider<HardwareClient> imageEmbeddingHardwareMonitoringClientProvider{
    "imageEmbeddingHardwareMonitoringClientProvider",
    clientOf<HardwareMonitoringServiceClient>(imageEmbeddingChannelProvider, common::WORKER_TYPE_IMAGE_EMBEDDING),
    {&imageEmbeddingChannelProvider, &capabilityRoutingScopeProvider}};
const Provider<HardwareClient> textEmbeddingHardwareMonitoringClientProvider{
    "textEmbeddingHardwareMonitoringClientProvider",
    clientOf<HardwareMonitoringServiceClient>(textEmbeddingChannelProvider, common::WORKER_TYPE_TEXT_EMBEDDING),
    {&textEmbeddingChannelProvider, &capabilityRoutingScopeProvider}};
const Provider<HardwareClient> rerankHardwareMonitoringClientProvider{"rerankHardwareMonitoringClientProvider",
    clientOf<HardwareMonitoringServiceClient>(rerankChannelProvider, common::WORKER_TYPE_RERANK),
    {&rerankChannelProvider, &capabilityRoutingScopeProvider}};

// The provider's name string is made from the variable name, so the two cannot drift apart. The
// worker type is given without its namespace, which the macro adds, and the expansion already ends
// in a semicolon, so the uses have none.
#define TOLVANE_KIND_CLIENT(name, Client, channel, type)                                                     \
    const Provider<std::shared_ptr<const Client>> name{#name, clientOf<Client>(channel, common::type),        \
        {&channel, &capabilityRoutingScopeProvider}};
// Seven image services follow the one OCR channel. Each has its own client object, and a change of
// that channel rebuilds those in use.
TOLVANE_KIND_CLIENT(engineConfigClientProvider, EngineConfigServiceClient, imageChannelProvider, WORKER_TYPE_IMAGE_OCR)
TOLVANE_KIND_CLIENT(queueConfigClientProvider, QueueConfigServiceClient, imageChannelProvider, WORKER_TYPE_IMAGE_OCR)
TOLVANE_KIND_CLIENT(imageMetricsClientProvider, ImageMetricsServiceClient, imageChannelProvider, WORKER_TYPE_IMAGE_OCR)
TOLVANE_KIND_CLIENT(imageQueueClientProvider, ImageQueueServiceClient, imageChannelProvider, WORKER_TYPE_IMAGE_OCR)
TOLVANE_KIND_CLIENT(imageEngineClientProvider, ImageEngineServiceClient, imageChannelProvider, WORKER_TYPE_IMAGE_OCR)
TOLVANE_KIND_CLIENT(imageOcrClientProvider, ImageOcrServiceClient, imageChannelProvider, WORKER_TYPE_IMAGE_OCR)
TOLVANE_KIND_CLIENT(imageBatchClientProvider, ImageBatchServiceClient, imageChannelProvider, WORKER_TYPE_IMAGE_OCR)
TOLVANE_KIND_CLIENT(textEmbeddingClientProvider, TextEmbeddingServiceClient, textEmbeddingChannelProvider,
    WORKER_TYPE_TEXT_EMBEDDING)
TOLVANE_KIND_CLIENT(imageEmbeddingClientProvider, ImageEmbeddingServiceClient, imageEmbeddingChannelProvider,
    WORKER_TYPE_IMAGE_EMBEDDING)
TOLVANE_KIND_CLIENT(rerankClientProvider, RerankServiceClient, rerankChannelProvider, WORKER_TYPE_RERANK)
#undef TOLVANE_KIND_CLIENT

const Provider<HardwareClient>* hardwareMonitoringClientProviderFor(brivanta::client::common::WorkerType workerType)
{
    // Diarization and image OCR have channels but no monitoring provider here, so they take the
    // default and give null, unlike in pluginChannelProviderFor.
    switch (workerType) {
    case common::WORKER_TYPE_ASR:
        return &asrHardwareMonitoringClientProvider;
    case common::WORKER_TYPE_TTS:
        return &ttsHardwareMonitoringClientProvider;
    case common::WORKER_TYPE_TRANSLATION:
        return &translationHardwareMonitoringClientProvider;
    case common::WORKER_TYPE_IMAGE_EMBEDDING:
        return &imageEmbeddingHardwareMonitoringClientProvider;
    case common::WORKER_TYPE_TEXT_EMBEDDING:
        return &textEmbeddingHardwareMonitoringClientProvider;
    case common::WORKER_TYPE_RERANK:
        return &rerankHardwareMonitoringClientProvider;
    default:
        return nullptr;
    }
}

} // namespace tolvane
