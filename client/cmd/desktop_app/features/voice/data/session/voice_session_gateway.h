#pragma once

// The calls of the voice realtime session and endpoint services, each with its own deadline.
// Transport failures arrive as public failures; the replies are judged by the caller.
//
//   auto reply = co_await gateway->create(request);
//   auto watch = gateway->watch(request, {onEvent, onEnd});   // destroying the handle cancels

#include "features/speech/data/common/speech_stream.h"
#include "features/speech/data/common/speech_stream_handlers.h"

#include "brivanta/facade/speech/voice_realtime_endpoint.pb.h"
#include "brivanta/facade/speech/voice_realtime_events.pb.h"
#include "brivanta/facade/speech/voice_realtime_session.pb.h"

#include <QCoro/QCoroTask>

#include <string>

namespace tolvane {

class VoiceSessionGateway {
public:
    using Snapshot = brivanta::facade::speech::VoiceRealtimeSessionSnapshot;

    virtual ~VoiceSessionGateway() = default;

    virtual QCoro::Task<brivanta::facade::speech::GetVoiceRealtimeCapabilitiesResponse> getCapabilities() = 0;
    virtual QCoro::Task<brivanta::facade::speech::CreateVoiceRealtimeSessionResponse> create(
        brivanta::facade::speech::CreateVoiceRealtimeSessionRequest request) = 0;
    // Sends the answer with the SHA-256 of its UTF-8 bytes, for the snapshot's session and revision.
    virtual QCoro::Task<Snapshot> submitAnswer(std::string offerGeneration, std::string requestId,
        std::string answerSdp, Snapshot snapshot) = 0;
    virtual QCoro::Task<Snapshot> addCandidate(brivanta::facade::speech::AddVoiceRealtimeRemoteIceCandidateRequest request) = 0;
    virtual QCoro::Task<Snapshot> control(brivanta::facade::speech::ControlVoiceRealtimeSessionRequest request) = 0;
    virtual QCoro::Task<Snapshot> close(brivanta::facade::speech::CloseVoiceRealtimeSessionRequest request) = 0;
    virtual QCoro::Task<Snapshot> reportEndpoint(brivanta::facade::speech::ReportVoiceRealtimeEndpointRequest request) = 0;
    virtual SpeechStreamPtr watch(brivanta::facade::speech::WatchVoiceRealtimeSessionRequest request,
        SpeechStreamHandlers<brivanta::facade::speech::VoiceRealtimeSessionEvent> handlers) = 0;
};

} // namespace tolvane
