#pragma once

// The node agent's system speech output as the read-aloud notifier uses it: state, configuration,
// control and test calls, the model download stream and the playback watch of one conversation.
// A stream runs until its handle is released; releasing it cancels the call.
//
//   auto gateway = container.read(systemTTSGatewayProvider);
//   SystemTTSState state = co_await gateway->inspect();

#include "features/speech/data/common/speech_stream_handlers.h"
#include "features/speech/data/system_tts/system_tts_grpc_service.h"

#include "brivanta/facade/speech/system_tts.pb.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <string>

namespace tolvane {

class SystemTTSGateway {
public:
    virtual ~SystemTTSGateway() = default;

    virtual QCoro::Task<brivanta::facade::speech::SystemTTSState> inspect() = 0;
    virtual QCoro::Task<brivanta::facade::speech::SystemTTSState> configure(
        brivanta::facade::speech::SystemTTSConfiguration configuration) = 0;
    virtual QCoro::Task<brivanta::facade::speech::SystemTTSState> control(
        brivanta::facade::speech::SystemTTSControlAction action) = 0;
    virtual QCoro::Task<brivanta::facade::speech::SystemTTSState> test() = 0;
    virtual std::shared_ptr<void> downloadModel(std::string modelId,
        SpeechStreamHandlers<brivanta::facade::speech::SystemTTSModelDownloadProgress> handlers) = 0;
    virtual std::shared_ptr<void> watchPlayback(SystemTtsPlaybackTarget target,
        SpeechStreamHandlers<brivanta::facade::speech::SystemTTSPlaybackEvent> handlers) = 0;
};

// The gateway on the speech facade's service (the process-wide one unless given).
class SystemTTSGrpcGateway final : public SystemTTSGateway {
public:
    explicit SystemTTSGrpcGateway(const SystemTtsGrpcService& service = SystemTtsGrpcService::instance());

    QCoro::Task<brivanta::facade::speech::SystemTTSState> inspect() override;
    QCoro::Task<brivanta::facade::speech::SystemTTSState> configure(
        brivanta::facade::speech::SystemTTSConfiguration configuration) override;
    QCoro::Task<brivanta::facade::speech::SystemTTSState> control(
        brivanta::facade::speech::SystemTTSControlAction action) override;
    QCoro::Task<brivanta::facade::speech::SystemTTSState> test() override;
    std::shared_ptr<void> downloadModel(std::string modelId,
        SpeechStreamHandlers<brivanta::facade::speech::SystemTTSModelDownloadProgress> handlers) override;
    std::shared_ptr<void> watchPlayback(SystemTtsPlaybackTarget target,
        SpeechStreamHandlers<brivanta::facade::speech::SystemTTSPlaybackEvent> handlers) override;

private:
    const SystemTtsGrpcService& service_;
};

} // namespace tolvane
