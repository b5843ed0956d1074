/*
 * Follows the plug-in manager's channel for one worker type per notifier and exposes each as a
 * provider. The base class starts from the manager's current channel, then a queued or direct
 * stream signal replaces the state through setState, which is what watchers react to. The
 * providers differ only in worker type, and pluginChannelProviderFor maps a type back to its
 * provider.
 */
#include "features/plugin_settings/state/frame/plugin_channel_providers.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

// Logs say only whether a channel exists, never anything about the channel itself.
QString availability(const std::shared_ptr<GrpcChannel>& channel)
{
    return channel ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

PluginChannelNotifier::PluginChannelNotifier(PluginChannelManager& manager, WorkerType workerType, const QString& logTag)
    : Notifier(manager.channelFor(workerType)), workerType_(workerType)
{
    // The logger exists only when a tag is given, so the null test in the stream handler doubles
    // as the logging switch. The providers below pass no tag and therefore do not log.
    if (!logTag.isEmpty()) {
        log_ = std::make_unique<const TaggedLogger>(logTag);
        log_->d(QStringLiteral("initial channel available=") + availability(state()));
    }
    // Read and subscribed in one turn of the event loop, so no change falls between the two.
    subscription_ = QObject::connect(manager.channelStream(workerType), &PluginChannelStream::channelChanged, this,
        [this](std::shared_ptr<GrpcChannel> channel) {
            // Logging has to come before setState, because the channel is moved from there and
            // would then read as unavailable.
            if (log_)
                log_->d(QStringLiteral("channel update available=") + availability(channel));
            setState(std::move(channel));
        });
}

PluginChannelNotifier::~PluginChannelNotifier()
{
    // The handler captures this, so the subscription is ended before the members it uses are
    // destroyed.
    QObject::disconnect(subscription_);
}

const Provider<PluginChannelManager*> pluginChannelManagerProvider{
    "pluginChannelManagerProvider", [](Ref&) { return &PluginChannelManager::instance(); }};

namespace {

// Builds the factory shared by all the providers below. The worker type is captured by value
// because the factory runs later, long after this call has returned; the manager is looked up at
// that time, so a replaced manager provider is honoured.
NotifierProvider<PluginChannelNotifier>::Factory channelOf(WorkerType workerType)
{
    return [workerType](Ref& ref) {
        return std::make_unique<PluginChannelNotifier>(*ref.read(pluginChannelManagerProvider), workerType);
    };
}

} // namespace

// Each provider names the manager provider as its dependency, matching the read inside channelOf.
// A new kind needs a definition here, a declaration in the header and a case in
// pluginChannelProviderFor.
const NotifierProvider<PluginChannelNotifier> asrChannelProvider{
    "asrChannelProvider", channelOf(common::WORKER_TYPE_ASR), {&pluginChannelManagerProvider}};
const NotifierProvider<PluginChannelNotifier> ttsChannelProvider{
    "ttsChannelProvider", channelOf(common::WORKER_TYPE_TTS), {&pluginChannelManagerProvider}};
const NotifierProvider<PluginChannelNotifier> diarizationChannelProvider{
    "diarizationChannelProvider", channelOf(common::WORKER_TYPE_DIARIZATION), {&pluginChannelManagerProvider}};
const NotifierProvider<PluginChannelNotifier> translationChannelProvider{
    "translationChannelProvider", channelOf(common::WORKER_TYPE_TRANSLATION), {&pluginChannelManagerProvider}};
// The plain image provider stands for the OCR worker; image embedding runs under its own worker
// type and has a separate channel.
const NotifierProvider<PluginChannelNotifier> imageChannelProvider{
    "imageChannelProvider", channelOf(common::WORKER_TYPE_IMAGE_OCR), {&pluginChannelManagerProvider}};
const NotifierProvider<PluginChannelNotifier> imageEmbeddingChannelProvider{"imageEmbeddingChannelProvider",
    channelOf(common::WORKER_TYPE_IMAGE_EMBEDDING), {&pluginChannelManagerProvider}};
const NotifierProvider<PluginChannelNotifier> textEmbeddingChannelProvider{"textEmbeddingChannelProvider",
    channelOf(common::WORKER_TYPE_TEXT_EMBEDDING), {&pluginChannelManagerProvider}};
const NotifierProvider<PluginChannelNotifier> rerankChannelProvider{
    "rerankChannelProvider", channelOf(common::WORKER_TYPE_RERANK), {&pluginChannelManagerProvider}};

// The result points at a namespace-scope object, so callers do not own it and may keep it. They
// must test for null before watching it.
const NotifierProvider<PluginChannelNotifier>* pluginChannelProviderFor(WorkerType workerType)
{
    switch (workerType) {
    case common::WORKER_TYPE_ASR:
        return &asrChannelProvider;
    case common::WORKER_TYPE_TTS:
        return &ttsChannelProvider;
    case common::WORKER_TYPE_DIARIZATION:
        return &diarizationChannelProvider;
    case common::WORKER_TYPE_TRANSLATION:
        return &translationChannelProvider;
    case common::WORKER_TYPE_IMAGE_OCR:
        return &imageChannelProvider;
    case common::WORKER_TYPE_IMAGE_EMBEDDING:
        return &imageEmbeddingChannelProvider;
    case common::WORKER_TYPE_TEXT_EMBEDDING:
        return &textEmbeddingChannelProvider;
    case common::WORKER_TYPE_RERANK:
        return &rerankChannelProvider;
    default:
        return nullptr;
    }
}

} // namespace tolvane
