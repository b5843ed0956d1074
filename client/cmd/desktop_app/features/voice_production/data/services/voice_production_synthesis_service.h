#pragma once

// Synthesis of a whole project, its export (up to 600 s), and the speech catalogue. The catalogue
// calls give empty results instead of failing while the node agent is not connected.
//
//   auto start = co_await VoiceProductionSynthesisService::instance().synthesizeAll(projectId, modelId);

#include "features/voice_production/data/services/voice_production_call.h"
#include "features/voice_production/data/services/voice_production_results.h"
#include "features/voice_production/domain/models/tts_capabilities.h"

#include "features/speech/data/tts/tts_grpc_service.h"

namespace tolvane::voice_production {

class VoiceProductionSynthesisService : public VoiceProductionCall {
public:
    static constexpr std::chrono::seconds kExportTimeout{600};

    static VoiceProductionSynthesisService& instance();
    explicit VoiceProductionSynthesisService(const ChannelProvider& channels)
        : VoiceProductionCall(channels), speech_(channels) {}

    // No model id: the node agent's default model (the field is then absent).
    QCoro::Task<SynthesisStart> synthesizeAll(QString projectId, QString ttsModelId) const;
    // The paths of every file written.
    QCoro::Task<QStringList> exportProject(QString projectId, QString exportDir) const;
    QCoro::Task<TTSCapabilities> getTTSCapabilities() const;
    QCoro::Task<std::vector<TTSModelInfo>> getTTSModels() const;

protected:
    QString serviceName() const override { return QStringLiteral("VoiceProductionSynthesisService"); }
    std::string serviceTypeName() const override { return "VoiceProductionSynthesisService"; }

private:
    TtsGrpcService speech_;
};

} // namespace tolvane::voice_production
