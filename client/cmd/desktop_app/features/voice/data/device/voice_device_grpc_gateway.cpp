/*
 * Carries the audio router device calls over gRPC: one long server stream for events and two unary
 * calls. Each method fills its request, names the remote method through deviceMethod and sets its
 * own time limit. Failures raised while a unary call is awaited pass on to the caller, as nothing
 * here catches them.
 */
#include "features/voice/data/device/voice_device_grpc_gateway.h"

#include "features/speech/data/common/speech_request_id.h"
#include "features/speech/data/common/speech_stream_call.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// The name must match the service's method exactly, since the path is a plain string that no
// compiler checks.
std::string deviceMethod(const char* name)
{
    return std::string("/brivanta.facade.speech.AudioRouterDeviceService/") + name;
}

using GrpcWatch = SpeechStreamCall<sp::WatchAudioRouterDeviceEventsRequest, sp::AudioRouterDeviceEvent>;

} // namespace

SpeechStreamPtr VoiceDeviceGrpcGateway::watch(SpeechStreamHandlers<sp::AudioRouterDeviceEvent> handlers)
{
    sp::WatchAudioRouterDeviceEventsRequest request;
    // Each watch starts from sequence 0; no position is carried over from an earlier one.
    request.set_after_sequence(0);
    auto call = serverStream<sp::WatchAudioRouterDeviceEventsRequest, sp::AudioRouterDeviceEvent>(
        deviceMethod("WatchAudioRouterDeviceEvents"), std::move(request), createCallOptions(kWatchTimeout),
        speechStreamHandlersFor(*this, std::move(handlers)));
    // The stream call moves to the heap and the caller becomes its owner.
    return std::make_unique<GrpcWatch>(std::move(call));
}

QCoro::Task<sp::ReportRemoteAudioRouterTopologyResponse> VoiceDeviceGrpcGateway::reportTopology(
    std::int64_t deviceGeneration, std::vector<sp::AudioRouterDevice> devices)
{
    sp::ReportRemoteAudioRouterTopologyRequest request;
    request.set_request_id(newSpeechRequestId());
    // The generation must not be negative: the cast would turn -1 into 18446744073709551615.
    request.set_device_generation(static_cast<std::uint64_t>(deviceGeneration));
    // Devices are moved in the order given; an empty vector sends a report without devices.
    for (auto& device : devices) {
        *request.add_devices() = std::move(device);
    }
    co_return co_await callUnary<sp::ReportRemoteAudioRouterTopologyRequest, sp::ReportRemoteAudioRouterTopologyResponse>(
        deviceMethod("ReportRemoteAudioRouterTopology"), std::move(request), createCallOptions(kCallTimeout));
}

// Input and output have the same type, so swapping them would compile. Both are marked present in
// the request even when they hold only defaults.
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
