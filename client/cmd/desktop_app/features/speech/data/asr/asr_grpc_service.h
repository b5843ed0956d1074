#pragma once

// The node agent's speech recognition service: what it can recognise, and model downloads. The
// voice assistant's speech input calls both with deadlines of its own. (Managed recognition of
// media assets goes through its gateway, with that gateway's deadlines.)
//
//   auto capabilities = co_await AsrGrpcService::instance().getASRCapabilities(std::chrono::seconds(5));
//   download_ = AsrGrpcService::instance().downloadASRModel("paraformer-zh", std::nullopt, handlers);
//   download_.reset();   // cancels

#include "features/speech/data/common/speech_grpc_service.h"

#include "brivanta/facade/speech/speech_asr.pb.h"

namespace tolvane {

class AsrGrpcService : public SpeechGrpcService {
public:
    static AsrGrpcService& instance();
    using SpeechGrpcService::SpeechGrpcService;

    using Download = StreamCallPtr<brivanta::facade::speech::DownloadASRModelRequest,
        brivanta::facade::speech::ASRModelDownloadProgress>;

    // A reply that carries an `error` throws its public failure.
    QCoro::Task<brivanta::facade::speech::GetASRCapabilitiesResponse> getASRCapabilities(Timeout timeout) const;
    // Ends through `handlers.onEnd`: null once the completed stage came and the stream closed.
    Download downloadASRModel(std::string modelId, Timeout timeout,
        SpeechStreamHandlers<brivanta::facade::speech::ASRModelDownloadProgress> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("AsrGrpcService"); }
    std::string servicePath() const override { return "brivanta.facade.speech.ASRFacadeService"; }
};

} // namespace tolvane
