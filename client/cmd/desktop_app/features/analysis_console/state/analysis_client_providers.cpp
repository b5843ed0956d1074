/*
 * Turns the shared plug-in channel manager into ready analysis service clients. A notifier tracks
 * the channel of one worker type, and the client providers share a factory template that watches
 * it and wraps it in scoped calls. A change of channel reaches the clients by rebuilding them, so
 * consumers have to handle a null client while there is no channel.
 */
#include "features/analysis_console/state/analysis_client_providers.h"

#include "core/log/tagged_logger.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "core/workspace/plugin_scope_binding.h"

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

const TaggedLogger& channelLog()
{
    static const TaggedLogger logger(QStringLiteral("AnalysisChannel"));
    return logger;
}

// Returns a factory rather than a client, so nothing is built until a provider runs it.
template <class Client>
typename Provider<std::shared_ptr<const Client>>::Factory analysisClient()
{
    return [](Ref& ref) -> std::shared_ptr<const Client> {
        // Watching subscribes the client to the channel; with a plain read it would go on holding
        // a channel that has since been replaced.
        const std::shared_ptr<GrpcChannel> channel = ref.watch(analysisChannelProvider);
        if (!channel) {
            channelLog().d(QStringLiteral("channel unavailable"));
            return nullptr;
        }
        channelLog().d(QStringLiteral("channel available"));
        return std::make_shared<const Client>(localPluginScopedCalls(ref, channel, common::WORKER_TYPE_ANALYSIS));
    };
}

template <class Client>
Provider<std::shared_ptr<const Client>> clientProvider(const char* name)
{
    // Declares both inputs of the factory: the channel it watches directly, and the routing scope,
    // which enters only through the ref handed to localPluginScopedCalls.
    return {name, analysisClient<Client>(), {&analysisChannelProvider, &capabilityRoutingScopeProvider}};
}

} // namespace

const NotifierProvider<AnalysisChannelNotifier> analysisChannelProvider{"analysisChannelProvider",
    [](Ref& ref) {
        // The manager is dereferenced at once, so it must not be null when this notifier is first
        // built.
        return std::make_unique<AnalysisChannelNotifier>(*ref.read(pluginChannelManagerProvider),
            common::WORKER_TYPE_ANALYSIS, QStringLiteral("AnalysisChannelNotifier"));
    },
    {&pluginChannelManagerProvider}};

const Provider<std::shared_ptr<const AnalysisConfigServiceClient>> analysisConfigClientProvider =
    clientProvider<AnalysisConfigServiceClient>("analysisConfigClientProvider");
const Provider<std::shared_ptr<const AnalysisChunkServiceClient>> analysisChunkClientProvider =
    clientProvider<AnalysisChunkServiceClient>("analysisChunkClientProvider");
const Provider<std::shared_ptr<const AnalysisLanguageServiceClient>> analysisLanguageClientProvider =
    clientProvider<AnalysisLanguageServiceClient>("analysisLanguageClientProvider");
const Provider<std::shared_ptr<const AnalysisDependencyServiceClient>> analysisDependencyClientProvider =
    clientProvider<AnalysisDependencyServiceClient>("analysisDependencyClientProvider");
const Provider<std::shared_ptr<const AnalysisTokenizeServiceClient>> analysisTokenizeClientProvider =
    clientProvider<AnalysisTokenizeServiceClient>("analysisTokenizeClientProvider");
const Provider<std::shared_ptr<const AnalysisInstanceServiceClient>> analysisInstanceClientProvider =
    clientProvider<AnalysisInstanceServiceClient>("analysisInstanceClientProvider");
const Provider<std::shared_ptr<const AnalysisMetricsServiceClient>> analysisMetricsClientProvider =
    clientProvider<AnalysisMetricsServiceClient>("analysisMetricsClientProvider");
const Provider<std::shared_ptr<const AnalysisModelServiceClient>> analysisModelClientProvider =
    clientProvider<AnalysisModelServiceClient>("analysisModelClientProvider");

} // namespace tolvane
