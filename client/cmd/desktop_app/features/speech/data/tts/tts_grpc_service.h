#pragma once

// The node agent's catalogue of speech synthesis (voices, languages, models). A reply whose
// `error` carries a message, or a code other than unspecified and success, throws its public
// failure; an empty record is ignored.
//
//   auto capabilities = co_await TtsGrpcService::instance().getTTSCapabilities();
//   auto models = co_await TtsGrpcService::instance().getTTSModels();   // every model type

#include "features/speech/data/common/speech_grpc_service.h"

#include "brivanta/facade/speech/speech_tts.pb.h"

namespace tolvane {

class TtsGrpcService : public SpeechGrpcService {
public:
    static TtsGrpcService& instance();
    using SpeechGrpcService::SpeechGrpcService;

    QCoro::Task<brivanta::facade::speech::GetTTSCapabilitiesResponse> getTTSCapabilities() const;
    QCoro::Task<brivanta::facade::speech::GetTTSModelsResponse> getTTSModels() const;

    // The languages of all voices, each once, in first-seen order.
    static std::vector<std::string> synthesisLanguages(const brivanta::facade::speech::GetTTSCapabilitiesResponse& reply);

protected:
    QString serviceName() const override { return QStringLiteral("TtsGrpcService"); }
    std::string servicePath() const override { return "brivanta.facade.speech.TTSFacadeService"; }

private:
    template <class Reply>
    void check(const Reply& reply) const;
};

} // namespace tolvane
