#pragma once

// The node agent's system speech: state, configuration and playback control (5 s each), a test
// (30 s), model downloads (1,800 s) and the playback events of one conversation (no deadline).
// A unary reply counts only with `success` and a `state`; otherwise its `error` (or none) throws.
//
//   SystemTTSState state = co_await speech.inspectSystemTTS();
//   auto configuration = state.configuration(); configuration.set_enabled(true);
//   state = co_await speech.configureSystemTTS(configuration);

#include "features/speech/data/common/speech_grpc_service.h"

#include "brivanta/facade/speech/system_tts.pb.h"

namespace tolvane {

struct SystemTtsPlaybackTarget {
    std::string spaceId;
    std::string threadId;
    std::string mediaSessionId;
    std::string mediaSessionGeneration;
};

class SystemTtsGrpcService : public SpeechGrpcService {
public:
    static constexpr std::chrono::seconds kStateTimeout{5};
    static constexpr std::chrono::seconds kTestTimeout{30};
    static constexpr std::chrono::seconds kDownloadTimeout{1800};

    static SystemTtsGrpcService& instance();
    using SpeechGrpcService::SpeechGrpcService;

    using Watch = StreamCallPtr<brivanta::facade::speech::WatchSystemTTSPlaybackRequest,
        brivanta::facade::speech::SystemTTSPlaybackEvent>;
    using Download = StreamCallPtr<brivanta::facade::speech::DownloadSystemTTSModelRequest,
        brivanta::facade::speech::SystemTTSModelDownloadProgress>;

    QCoro::Task<brivanta::facade::speech::SystemTTSState> inspectSystemTTS() const;
    QCoro::Task<brivanta::facade::speech::SystemTTSState> configureSystemTTS(
        brivanta::facade::speech::SystemTTSConfiguration configuration) const;
    QCoro::Task<brivanta::facade::speech::SystemTTSState> controlSystemTTS(
        brivanta::facade::speech::SystemTTSControlAction action) const;
    QCoro::Task<brivanta::facade::speech::SystemTTSState> testSystemTTS() const;
    // Each watch has a fresh playback id.
    Watch watchSystemTTSPlayback(SystemTtsPlaybackTarget target,
        SpeechStreamHandlers<brivanta::facade::speech::SystemTTSPlaybackEvent> handlers) const;
    Download downloadSystemTTSModel(std::string modelId,
        SpeechStreamHandlers<brivanta::facade::speech::SystemTTSModelDownloadProgress> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("SystemTtsGrpcService"); }
    std::string servicePath() const override { return "brivanta.facade.speech.SystemTTSService"; }

private:
    template <class Request>
    QCoro::Task<brivanta::facade::speech::SystemTTSState> call(const char* name, Request request,
        std::chrono::seconds timeout) const;
};

} // namespace tolvane
