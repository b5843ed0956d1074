/*
 * Wraps the node agent's system speech calls. The four state calls build a request and go through
 * the call template, which awaits the unary reply and returns its state or throws. The playback
 * watch and the model download return a stream call instead and take handlers for their events.
 */
#include "features/speech/data/system_tts/system_tts_grpc_service.h"

#include "features/speech/data/common/speech_request_id.h"
#include "features/speech/data/system_tts/system_tts_model_download_check.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

SystemTtsGrpcService& SystemTtsGrpcService::instance()
{
    static SystemTtsGrpcService service(NodeAgentConnector::instance());
    return service;
}

// A coroutine that owns its request by value across the await. The name is only a pointer, so it
// has to outlive the call; the methods below pass string literals.
template <class Request>
QCoro::Task<sp::SystemTTSState> SystemTtsGrpcService::call(const char* name, Request request,
    std::chrono::seconds timeout) const
{
    auto reply = co_await unary<Request, sp::SystemTTSResponse>(name, std::move(request), timeout);
    // Success without a state counts as a failure too, and the reply may then have no error record
    // to pass on.
    if (!reply.success() || !reply.has_state()) {
        throw handleCommonError(reply.has_error() ? &reply.error() : nullptr);
    }
    co_return reply.state();
}

QCoro::Task<sp::SystemTTSState> SystemTtsGrpcService::inspectSystemTTS() const
{
    return call("InspectSystemTTS", sp::InspectSystemTTSRequest{}, kStateTimeout);
}

QCoro::Task<sp::SystemTTSState> SystemTtsGrpcService::configureSystemTTS(sp::SystemTTSConfiguration configuration) const
{
    sp::ConfigureSystemTTSRequest request;
    *request.mutable_configuration() = std::move(configuration);
    // This method is no coroutine itself: the request is moved into the task of call, so the
    // returned task does not depend on the local.
    return call("ConfigureSystemTTS", std::move(request), kStateTimeout);
}

QCoro::Task<sp::SystemTTSState> SystemTtsGrpcService::controlSystemTTS(sp::SystemTTSControlAction action) const
{
    sp::ControlSystemTTSRequest request;
    request.set_action(action);
    return call("ControlSystemTTS", std::move(request), kStateTimeout);
}

QCoro::Task<sp::SystemTTSState> SystemTtsGrpcService::testSystemTTS() const
{
    return call("TestSystemTTS", sp::TestSystemTTSRequest{}, kTestTimeout);
}

SystemTtsGrpcService::Watch SystemTtsGrpcService::watchSystemTTSPlayback(SystemTtsPlaybackTarget target,
    SpeechStreamHandlers<sp::SystemTTSPlaybackEvent> handlers) const
{
    sp::WatchSystemTTSPlaybackRequest request;
    request.set_playback_id(newSpeechRequestId());
    request.set_space_id(std::move(target.spaceId));
    request.set_thread_id(std::move(target.threadId));
    request.set_media_session_id(std::move(target.mediaSessionId));
    request.set_media_session_generation(std::move(target.mediaSessionGeneration));
    // No deadline is given, because a watch stays open while playback is followed and a fixed
    // limit would cut it off.
    return stream<sp::WatchSystemTTSPlaybackRequest, sp::SystemTTSPlaybackEvent>(
        "WatchSystemTTSPlayback", std::move(request), std::nullopt, std::move(handlers));
}

SystemTtsGrpcService::Download SystemTtsGrpcService::downloadSystemTTSModel(std::string modelId,
    SpeechStreamHandlers<sp::SystemTTSModelDownloadProgress> handlers) const
{
    sp::DownloadSystemTTSModelRequest request;
    request.set_model_id(std::move(modelId));
    // The check object tells the download stream which events mean progress, completion or
    // failure.
    return download<sp::DownloadSystemTTSModelRequest, sp::SystemTTSModelDownloadProgress>(
        "DownloadSystemTTSModel", std::move(request), kDownloadTimeout, SystemTtsModelDownloadCheck{},
        std::move(handlers));
}

} // namespace tolvane
