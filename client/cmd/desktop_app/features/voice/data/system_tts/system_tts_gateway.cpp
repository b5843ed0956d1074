/*
 * Forwards each system speech call to one shared gRPC service and returns the service's own task
 * or stream. The two stream calls hide the concrete handle type behind a void pointer.
 */
#include "features/voice/data/system_tts/system_tts_gateway.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

// Only a reference is kept, so the service must outlive this gateway.
SystemTTSGrpcGateway::SystemTTSGrpcGateway(const SystemTtsGrpcService& service) : service_(service) {}

QCoro::Task<sp::SystemTTSState> SystemTTSGrpcGateway::inspect()
{
    return service_.inspectSystemTTS();
}

QCoro::Task<sp::SystemTTSState> SystemTTSGrpcGateway::configure(sp::SystemTTSConfiguration configuration)
{
    return service_.configureSystemTTS(std::move(configuration));
}

QCoro::Task<sp::SystemTTSState> SystemTTSGrpcGateway::control(sp::SystemTTSControlAction action)
{
    return service_.controlSystemTTS(action);
}

QCoro::Task<sp::SystemTTSState> SystemTTSGrpcGateway::test()
{
    return service_.testSystemTTS();
}

std::shared_ptr<void> SystemTTSGrpcGateway::downloadModel(std::string modelId,
    SpeechStreamHandlers<sp::SystemTTSModelDownloadProgress> handlers)
{
    // A shared_ptr<void> still remembers how to destroy the object it was built from, so dropping
    // the last copy ends the real handle.
    return std::shared_ptr<void>(service_.downloadSystemTTSModel(std::move(modelId), std::move(handlers)));
}

std::shared_ptr<void> SystemTTSGrpcGateway::watchPlayback(SystemTtsPlaybackTarget target,
    SpeechStreamHandlers<sp::SystemTTSPlaybackEvent> handlers)
{
    return std::shared_ptr<void>(service_.watchSystemTTSPlayback(std::move(target), std::move(handlers)));
}

} // namespace tolvane
