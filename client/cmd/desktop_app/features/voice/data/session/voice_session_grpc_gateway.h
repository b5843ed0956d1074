/*
 * Declares the gRPC form of the voice session gateway. Callers work through VoiceSessionGateway,
 * while the time limits stay public here as constants.
 */
#pragma once

// The voice session gateway over the node-agent channel, read at every call so that a
// reconnection is followed at once. Deadlines: capabilities 5 s; create, answer and endpoint
// report 15 s; candidate, control and close 10 s; the watch one day.

#include "features/voice/data/session/voice_session_gateway.h"

#include "core/services/base_grpc_service.h"

#include <chrono>

namespace tolvane {

// Adds no data members, so one instance holds nothing about any particular session and can serve
// several one after another. Construction is that of BaseGrpcService, whose constructors are
// inherited.
class VoiceSessionGrpcGateway : public BaseGrpcService, public VoiceSessionGateway {
public:
    // Each of these constants is used by exactly one method, so changing one leaves the other
    // calls alone, even where the values are equal today.
    static constexpr std::chrono::seconds kCapabilitiesTimeout{5};
    static constexpr std::chrono::seconds kCreateTimeout{15};
    static constexpr std::chrono::seconds kAnswerTimeout{15};
    static constexpr std::chrono::seconds kCandidateTimeout{10};
    static constexpr std::chrono::seconds kControlTimeout{10};
    static constexpr std::chrono::seconds kCloseTimeout{10};
    static constexpr std::chrono::seconds kReportTimeout{15};
    // 86400 s is 24 x 3600 s. The limit covers the whole stream and not the gap between events, so
    // a caller who wants to watch for longer has to open a new one.
    static constexpr std::chrono::seconds kWatchTimeout{86400};

    using BaseGrpcService::BaseGrpcService;

    QCoro::Task<brivanta::facade::speech::GetVoiceRealtimeCapabilitiesResponse> getCapabilities() override;
    QCoro::Task<brivanta::facade::speech::CreateVoiceRealtimeSessionResponse> create(
        brivanta::facade::speech::CreateVoiceRealtimeSessionRequest request) override;
    // Takes the snapshot by value, as the coroutine must keep its arguments alive across
    // suspension.
    QCoro::Task<Snapshot> submitAnswer(std::string offerGeneration, std::string requestId, std::string answerSdp,
        Snapshot snapshot) override;
    QCoro::Task<Snapshot> addCandidate(brivanta::facade::speech::AddVoiceRealtimeRemoteIceCandidateRequest request) override;
    QCoro::Task<Snapshot> control(brivanta::facade::speech::ControlVoiceRealtimeSessionRequest request) override;
    QCoro::Task<Snapshot> close(brivanta::facade::speech::CloseVoiceRealtimeSessionRequest request) override;
    QCoro::Task<Snapshot> reportEndpoint(brivanta::facade::speech::ReportVoiceRealtimeEndpointRequest request) override;
    SpeechStreamPtr watch(brivanta::facade::speech::WatchVoiceRealtimeSessionRequest request,
        SpeechStreamHandlers<brivanta::facade::speech::VoiceRealtimeSessionEvent> handlers) override;

protected:
    QString serviceName() const override { return QStringLiteral("VoiceSessionGrpcGateway"); }
};

} // namespace tolvane
