#pragma once

// The installed, enabled plug-ins that serve ASR or TTS, as the plug-in choice offers them: the
// plug-in's name, or its id when it has none. Other capabilities have none (no call).

#include "features/speech/data/routing/speech_routing_gateway.h"

namespace tolvane {

class PluginGrpcService;

class SpeechPluginGrpcCatalog final : public SpeechPluginCatalog {
public:
    explicit SpeechPluginGrpcCatalog(const PluginGrpcService& pluginService) : pluginService_(pluginService) {}

    QCoro::Task<QList<SpeechPluginOption>> listPlugins(brivanta::facade::speech::SpeechCapability capability) override;

private:
    const PluginGrpcService& pluginService_;
};

} // namespace tolvane
