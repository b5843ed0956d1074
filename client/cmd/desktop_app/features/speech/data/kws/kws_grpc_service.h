#pragma once

// The node agent's wake-word service, with the deadlines the voice assistant uses: capabilities
// and validation 5 s; start, stop and cancel 10 s; a model download 7,200 s; a session watch
// 86,400 s. Replies come back for the caller to read by the wake-word rules (wake_word_rules.h);
// a download is held to the download rules and a cancel's reply to the same ones.
//
//   auto reply = co_await kws.startWakeWordSession({modelId, mediaSessionId, generation, phrase, false});
//   if (wakeWordSessionStarted(reply)) watch_ = kws.watchWakeWordSession(reply.wake_session_id(), handlers);

#include "features/speech/data/common/speech_grpc_service.h"

#include "brivanta/facade/speech/speech_kws.pb.h"

#include <QString>

namespace tolvane {

struct WakeWordSessionStart {
    std::string modelId;
    std::string mediaSessionId;
    std::string mediaSessionGeneration;
    QString phrase;
    bool testOnly = false;
};

class KwsGrpcService : public SpeechGrpcService {
public:
    static constexpr std::chrono::seconds kQueryTimeout{5};
    static constexpr std::chrono::seconds kSessionTimeout{10};
    static constexpr std::chrono::seconds kDownloadTimeout{7200};
    static constexpr std::chrono::seconds kWatchTimeout{86400};

    static KwsGrpcService& instance();
    using SpeechGrpcService::SpeechGrpcService;

    using Download = StreamCallPtr<brivanta::facade::speech::DownloadKWSModelRequest,
        brivanta::facade::speech::KWSModelDownloadProgress>;
    using Watch = StreamCallPtr<brivanta::facade::speech::WatchWakeWordSessionRequest,
        brivanta::facade::speech::WakeWordSessionEvent>;

    QCoro::Task<brivanta::facade::speech::GetKWSCapabilitiesResponse> getKWSCapabilities() const;
    Download downloadKWSModel(std::string modelId,
        SpeechStreamHandlers<brivanta::facade::speech::KWSModelDownloadProgress> handlers) const;
    // Throws SpeechProtocolError for a reply that breaks the download rules or names another
    // operation or model.
    QCoro::Task<brivanta::facade::speech::KWSModelDownloadProgress> cancelKWSModelDownload(
        std::string operationId, std::string modelId) const;
    QCoro::Task<brivanta::facade::speech::ValidateWakeWordResponse> validateWakeWord(
        std::string modelId, QString phrase) const;
    QCoro::Task<brivanta::facade::speech::WakeWordSessionResponse> startWakeWordSession(WakeWordSessionStart start) const;
    Watch watchWakeWordSession(std::string wakeSessionId,
        SpeechStreamHandlers<brivanta::facade::speech::WakeWordSessionEvent> handlers) const;
    QCoro::Task<brivanta::facade::speech::WakeWordSessionResponse> stopWakeWordSession(std::string wakeSessionId) const;

protected:
    QString serviceName() const override { return QStringLiteral("KwsGrpcService"); }
    std::string servicePath() const override { return "brivanta.facade.speech.KWSFacadeService"; }
};

} // namespace tolvane
