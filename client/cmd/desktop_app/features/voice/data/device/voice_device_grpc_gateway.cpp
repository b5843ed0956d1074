#include "features/voice/data/device/voice_device_grpc_gateway.h"

#include "features/speech/data/common/speech_request_id.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

std::string deviceMethod(const char* name)
{
    return std::string("/brivanta.facade.speech.AudioRouterDeviceService/") + name;
}

using WatchCall = StreamCallPtr<sp::WatchAudioRouterDeviceEventsRequest, sp::AudioRouterDeviceEvent>;

class GrpcWatch final : public SpeechStream {
public:
    void cancel() override
    {
        if (call) {
            call->cancel();
        }
    }
    WatchCall call;
};

} // namespace

SpeechStreamPtr VoiceDeviceGrpcGateway::watch(SpeechStreamHandlers<sp::AudioRouterDeviceEvent> handlers)
{
    StreamHandlers<sp::AudioRouterDeviceEvent> raw;
    raw.onMessage = std::move(handlers.onEvent);
    raw.onFinished = [this, onEnd = std::move(handlers.onEnd)](const CallStatus& end) {
        if (onEnd) {
            onEnd(end.ok() ? nullptr : std::make_exception_ptr(handleGrpcError(end.status)));
        }
    };
    sp::WatchAudioRouterDeviceEventsRequest request;
    request.set_after_sequence(0);
    auto handle = std::make_unique<GrpcWatch>();
    handle->call = serverStream<sp::WatchAudioRouterDeviceEventsRequest, sp::AudioRouterDeviceEvent>(
        deviceMethod("WatchAudioRouterDeviceEvents"), std::move(request), createCallOptions(kWatchTimeout), std::move(raw));
    return handle;
}

QCoro::Task<sp::ReportRemoteAudioRouterTopologyResponse> VoiceDeviceGrpcGateway::reportTopology(
    std::int64_t deviceGeneration, std::vector<sp::AudioRouterDevice> devices)
{
    sp::ReportRemoteAudioRouterTopologyRequest request;
    request.set_request_id(newSpeechRequestId());
    request.set_device_generation(static_cast<std::uint64_t>(deviceGeneration));
    for (auto& device : devices) {
        *request.add_devices() = std::move(device);
    }
    co_return co_await callUnary<sp::ReportRemoteAudioRouterTopologyRequest, sp::ReportRemoteAudioRouterTopologyResponse>(
        deviceMethod("ReportRemoteAudioRouterTopology"), std::move(request), createCallOptions(kCallTimeout));
}

QCoro::Task<sp::GetAudioRouterDeviceSettingsResponse> VoiceDeviceGrpcGateway::update(std::int64_t expectedRevision,
    sp::AudioRouterDeviceSelection input, sp::AudioRouterDeviceSelection output)
{
    sp::UpdateAudioRouterDeviceSettingsRequest request;
    request.set_request_id(newSpeechRequestId());
    request.set_expected_revision(static_cast<std::uint64_t>(expectedRevision));
    *request.mutable_input() = std::move(input);
    *request.mutable_output() = std::move(output);
    co_return co_await callUnary<sp::UpdateAudioRouterDeviceSettingsRequest, sp::GetAudioRouterDeviceSettingsResponse>(
        deviceMethod("UpdateAudioRouterDeviceSettings"), std::move(request), createCallOptions(kCallTimeout));
}

} // namespace tolvane
