#pragma once

// The node-agent channel of each plug-in kind while its worker runs, none otherwise. A notifier
// reads the manager's current channel, then follows its stream (which does not replay); watchers
// hear of a change only when the channel is another object, so a repeated channel rebuilds no
// client.
//
//   const std::shared_ptr<GrpcChannel>& channel = ref.watch(ttsChannelProvider);

#include "core/connection/plugin/plugin_channel_manager.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/ref.h"

#include <QMetaObject>

#include <memory>

namespace tolvane {

class TaggedLogger;

class PluginChannelNotifier final : public Notifier<std::shared_ptr<GrpcChannel>> {
public:
    // With a `logTag`, the first channel and every change are logged at debug level
    // ("initial channel available=true", "channel update available=false").
    PluginChannelNotifier(PluginChannelManager& manager, WorkerType workerType, const QString& logTag = {});
    ~PluginChannelNotifier() override;

    WorkerType workerType() const { return workerType_; }

private:
    WorkerType workerType_;
    std::unique_ptr<const TaggedLogger> log_;
    QMetaObject::Connection subscription_;
};

// The manager the notifiers follow: the process-wide one, replaced in tests.
extern const Provider<PluginChannelManager*> pluginChannelManagerProvider;

extern const NotifierProvider<PluginChannelNotifier> asrChannelProvider;
extern const NotifierProvider<PluginChannelNotifier> ttsChannelProvider;
extern const NotifierProvider<PluginChannelNotifier> diarizationChannelProvider;
extern const NotifierProvider<PluginChannelNotifier> translationChannelProvider;
extern const NotifierProvider<PluginChannelNotifier> imageChannelProvider;
extern const NotifierProvider<PluginChannelNotifier> imageEmbeddingChannelProvider;
extern const NotifierProvider<PluginChannelNotifier> textEmbeddingChannelProvider;
extern const NotifierProvider<PluginChannelNotifier> rerankChannelProvider;

// The channel value of a worker type, or null for a type without a settings page.
const NotifierProvider<PluginChannelNotifier>* pluginChannelProviderFor(WorkerType workerType);

} // namespace tolvane
