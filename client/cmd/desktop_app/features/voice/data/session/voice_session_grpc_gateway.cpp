/*
 * Carries the voice realtime session calls over gRPC. Most methods pass the caller's request on
 * unchanged with their own time limit; submitAnswer alone assembles its request, from a snapshot
 * and the answer text. The unary calls are coroutines that return the raw reply, while watch
 * returns a stream handle at once. No session state is kept here, so the caller holds the latest
 * snapshot and passes its values back in.
 */
#include "features/voice/data/session/voice_session_grpc_gateway.h"

#include "features/speech/data/common/speech_stream_call.h"

#include <QCryptographicHash>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Covers the session service only; the endpoint report belongs to another service and spells out
// its full path.
std::string sessionMethod(const char* name)
{
    return std::string("/brivanta.facade.speech.VoiceRealtimeSessionService/") + name;
}

using SessionWatch = SpeechStreamCall<sp::WatchVoiceRealtimeSessionRequest, sp::VoiceRealtimeSessionEvent>;

} // namespace

QCoro::Task<sp::GetVoiceRealtimeCapabilitiesResponse> VoiceSessionGrpcGateway::getCapabilities()
{
    // The empty braces stand for a default request, which is why the request type has to be named
    // as a template argument.
    co_return co_await callUnary<sp::GetVoiceRealtimeCapabilitiesRequest, sp::GetVoiceRealtimeCapabilitiesResponse>(
        sessionMethod("GetVoiceRealtimeCapabilities"), {}, createCallOptions(kCapabilitiesTimeout));
}

QCoro::Task<sp::CreateVoiceRealtimeSessionResponse> VoiceSessionGrpcGateway::create(sp::CreateVoiceRealtimeSessionRequest request)
{
    co_return co_await callUnary<sp::CreateVoiceRealtimeSessionRequest, sp::CreateVoiceRealtimeSessionResponse>(
        sessionMethod("CreateVoiceRealtimeSession"), std::move(request), createCallOptions(kCreateTimeout));
}

// The request id comes from the caller, who can therefore repeat a call under the same id. The
// return type needs the qualified Snapshot because it stands before the class scope opens; the
// parameter list does not.
QCoro::Task<VoiceSessionGateway::Snapshot> VoiceSessionGrpcGateway::submitAnswer(std::string offerGeneration,
    std::string requestId, std::string answerSdp, Snapshot snapshot)
{
    sp::SetVoiceRealtimeRemoteDescriptionRequest request;
    request.set_request_id(std::move(requestId));
    request.set_session_id(snapshot.session_id());
    request.set_session_generation(snapshot.session_generation());
    // The revision is the one in the given snapshot, not one fetched here, so an older snapshot
    // sends an older expectation.
    request.set_expected_revision(snapshot.revision());
    auto* description = request.mutable_remote_description();
    description->set_type(sp::VOICE_REALTIME_SDP_TYPE_ANSWER);
    // The hash must be taken before the next line moves answerSdp away; afterwards the string's
    // content is unspecified. It covers exactly the bytes that are sent, with no change to line
    // endings.
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(answerSdp), QCryptographicHash::Sha256);
    description->set_sdp(std::move(answerSdp));
    // These are the 32 raw digest bytes, not 64 hex digits. The conversion goes by length, so zero
    // bytes inside the digest survive.
    description->set_sha256(digest.toStdString());
    description->set_negotiation_generation(std::move(offerGeneration));
    co_return co_await callUnary<sp::SetVoiceRealtimeRemoteDescriptionRequest, Snapshot>(
        sessionMethod("SetVoiceRealtimeRemoteDescription"), std::move(request), createCallOptions(kAnswerTimeout));
}

QCoro::Task<VoiceSessionGateway::Snapshot> VoiceSessionGrpcGateway::addCandidate(
    sp::AddVoiceRealtimeRemoteIceCandidateRequest request)
{
    co_return co_await callUnary<sp::AddVoiceRealtimeRemoteIceCandidateRequest, Snapshot>(
        sessionMethod("AddVoiceRealtimeRemoteIceCandidate"), std::move(request), createCallOptions(kCandidateTimeout));
}

QCoro::Task<VoiceSessionGateway::Snapshot> VoiceSessionGrpcGateway::control(sp::ControlVoiceRealtimeSessionRequest request)
{
    co_return co_await callUnary<sp::ControlVoiceRealtimeSessionRequest, Snapshot>(
        sessionMethod("ControlVoiceRealtimeSession"), std::move(request), createCallOptions(kControlTimeout));
}

QCoro::Task<VoiceSessionGateway::Snapshot> VoiceSessionGrpcGateway::close(sp::CloseVoiceRealtimeSessionRequest request)
{
    // Closing is an ordinary call that returns a snapshot; it does not touch a watch handle the
    // caller still holds.
    co_return co_await callUnary<sp::CloseVoiceRealtimeSessionRequest, Snapshot>(
        sessionMethod("CloseVoiceRealtimeSession"), std::move(request), createCallOptions(kCloseTimeout));
}

QCoro::Task<VoiceSessionGateway::Snapshot> VoiceSessionGrpcGateway::reportEndpoint(
    sp::ReportVoiceRealtimeEndpointRequest request)
{
    // sessionMethod would put the session service's name in front, and the call would miss the
    // endpoint service.
    co_return co_await callUnary<sp::ReportVoiceRealtimeEndpointRequest, Snapshot>(
        "/brivanta.facade.speech.VoiceRealtimeEndpointService/ReportVoiceRealtimeEndpoint", std::move(request),
        createCallOptions(kReportTimeout));
}

// Not a coroutine: the stream is opened during the call itself. The handlers are moved in, so the
// caller's callbacks must own or outlive what they refer to for as long as the stream runs.
SpeechStreamPtr VoiceSessionGrpcGateway::watch(sp::WatchVoiceRealtimeSessionRequest request,
    SpeechStreamHandlers<sp::VoiceRealtimeSessionEvent> handlers)
{
    auto call = serverStream<sp::WatchVoiceRealtimeSessionRequest, sp::VoiceRealtimeSessionEvent>(
        sessionMethod("WatchVoiceRealtimeSession"), std::move(request), createCallOptions(kWatchTimeout),
        speechStreamHandlersFor(*this, std::move(handlers)));
    return std::make_unique<SessionWatch>(std::move(call));
}

} // namespace tolvane
