/*
 * Declares the gRPC form of the device gateway, which callers can hold and delete through
 * VoiceDeviceGateway.
 */
#pragma once

#include "features/voice/data/device/voice_device_gateway.h"

#include "core/services/base_grpc_service.h"

#include <chrono>

namespace tolvane {

// Has no state of its own; its constructors are those inherited from BaseGrpcService.
class VoiceDeviceGrpcGateway : public BaseGrpcService, public VoiceDeviceGateway {
public:
    static constexpr std::chrono::seconds kWatchTimeout{86400};
    // Shared by the topology report and the settings update, so a change affects both. The watch
    // needs its own, far longer limit because it stays open between events.
    static constexpr std::chrono::seconds kCallTimeout{10};

    using BaseGrpcService::BaseGrpcService;

    SpeechStreamPtr watch(SpeechStreamHandlers<brivanta::facade::speech::AudioRouterDeviceEvent> handlers) override;
    QCoro::Task<brivanta::facade::speech::ReportRemoteAudioRouterTopologyResponse> reportTopology(
        std::int64_t deviceGeneration, std::vector<brivanta::facade::speech::AudioRouterDevice> devices) override;
    QCoro::Task<brivanta::facade::speech::GetAudioRouterDeviceSettingsResponse> update(std::int64_t expectedRevision,
        brivanta::facade::speech::AudioRouterDeviceSelection input,
        brivanta::facade::speech::AudioRouterDeviceSelection output) override;

protected:
    QString serviceName() const override { return QStringLiteral("VoiceDeviceGrpcGateway"); }
};

} // namespace tolvane
