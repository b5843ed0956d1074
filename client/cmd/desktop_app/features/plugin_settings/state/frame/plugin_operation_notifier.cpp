/*
 * Carries the latest outcome of a plug-in operation, with a separate notifier for each kind. A set
 * replaces the whole state, so a message and an error are never present together, and a running
 * serial keeps repeated texts distinct. pluginOperationProviderFor finds the notifier's provider
 * for a worker type.
 */
#include "features/plugin_settings/state/frame/plugin_operation_notifier.h"

namespace tolvane {

namespace common = brivanta::client::common;

void PluginKindOperationNotifier::setMessage(const QString& message)
{
    // The counter is raised before use, so the first serial is 1 and 0 stays reserved for the
    // cleared state. Errors draw on the same counter.
    setState({message, std::nullopt, false, ++next_});
}

void PluginKindOperationNotifier::setError(const QString& error)
{
    setState({std::nullopt, error, false, ++next_});
}

void PluginKindOperationNotifier::clearMessage()
{
    // The counter is not reset: setting "Saved", clearing and setting it again gives serials 1, 0
    // and 2, so the second notice still differs from the first.
    setState(PluginKindOperationState{});
}

namespace {

// One factory serves every provider, yet each call makes a new notifier, so kinds share neither
// state nor serials.
std::unique_ptr<PluginKindOperationNotifier> make(Ref&)
{
    return std::make_unique<PluginKindOperationNotifier>();
}

} // namespace

const NotifierProvider<PluginKindOperationNotifier> asrOperationProvider{"asrOperationProvider", make};
const NotifierProvider<PluginKindOperationNotifier> ttsOperationProvider{"ttsOperationProvider", make};
const NotifierProvider<PluginKindOperationNotifier> diarizationOperationProvider{"diarizationOperationProvider", make};
const NotifierProvider<PluginKindOperationNotifier> translationPluginOperationProvider{
    "translationPluginOperationProvider", make};
const NotifierProvider<PluginKindOperationNotifier> imageOperationProvider{"imageOperationProvider", make};
const NotifierProvider<PluginKindOperationNotifier> imageEmbeddingOperationProvider{
    "imageEmbeddingOperationProvider", make};
const NotifierProvider<PluginKindOperationNotifier> textEmbeddingOperationProvider{
    "textEmbeddingOperationProvider", make};
const NotifierProvider<PluginKindOperationNotifier> rerankOperationProvider{"rerankOperationProvider", make};

// Gives null for a type without an operation provider; callers test before use.
const NotifierProvider<PluginKindOperationNotifier>* pluginOperationProviderFor(common::WorkerType workerType)
{
    switch (workerType) {
    case common::WORKER_TYPE_ASR:
        return &asrOperationProvider;
    case common::WORKER_TYPE_TTS:
        return &ttsOperationProvider;
    case common::WORKER_TYPE_DIARIZATION:
        return &diarizationOperationProvider;
    case common::WORKER_TYPE_TRANSLATION:
        return &translationPluginOperationProvider;
    case common::WORKER_TYPE_IMAGE_OCR:
        return &imageOperationProvider;
    case common::WORKER_TYPE_IMAGE_EMBEDDING:
        return &imageEmbeddingOperationProvider;
    case common::WORKER_TYPE_TEXT_EMBEDDING:
        return &textEmbeddingOperationProvider;
    case common::WORKER_TYPE_RERANK:
        return &rerankOperationProvider;
    default:
        return nullptr;
    }
}

} // namespace tolvane
