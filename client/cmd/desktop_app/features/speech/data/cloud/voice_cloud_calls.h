#pragma once

// The three cloud voice calls as the app fills and checks them. Builders set every field with the
// app's fixed values; checks throw SpeechProtocolError for a successful reply that breaks the
// set-up's rules (the caller then closes the session).
//
//   auto prepare = buildCloudVoicePrepare(input, newSpeechRequestId());
//   checkCloudVoicePrepared(reply, prepare, clock().nowUtc());
//   auto authorize = buildCloudVoiceAuthorize(snapshot, scope, challenge, ACCEPT, newSpeechRequestId());
//   checkCloudVoiceAuthorized(reply, snapshot, challenge, clock().nowUtc());
//   auto connect = buildCloudVoiceConnect(snapshot, scope, grant, offerSdp, newSpeechRequestId());
//   checkCloudVoiceConnected(reply, connect, snapshot, challenge);

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/speech/voice_realtime_cloud_service.pb.h"

#include <QDateTime>

#include <string>

namespace tolvane {

struct CloudVoicePrepareInput {
    CapabilityRoutingScope scope;
    std::string projectId;
    std::string threadId;
    std::string providerId;
    std::string modelId;
};

// Spoken language of every cloud voice session.
inline constexpr const char* kCloudVoiceLanguageCode = "zh-CN";

brivanta::facade::speech::PrepareCloudVoiceSessionRequest buildCloudVoicePrepare(const CloudVoicePrepareInput& input,
    std::string requestId);

brivanta::facade::speech::VoiceCloudOwnerReference cloudVoiceOwner(
    const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& snapshot, const CapabilityRoutingScope& scope);

brivanta::facade::speech::AuthorizeCloudVoiceSessionRequest buildCloudVoiceAuthorize(
    const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& snapshot, const CapabilityRoutingScope& scope,
    const brivanta::facade::speech::VoiceCloudConsentChallenge& challenge,
    brivanta::facade::speech::VoiceCloudConsentDecision decision, std::string requestId);

// The offer carries the SHA-256 of exactly `offerSdp`'s bytes and the route's negotiation generation.
brivanta::facade::speech::ConnectCloudVoiceSessionRequest buildCloudVoiceConnect(
    const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& snapshot, const CapabilityRoutingScope& scope,
    const brivanta::facade::speech::VoiceCloudGrantReference& grant, std::string offerSdp, std::string requestId);

std::string sdpSha256(const std::string& sdp);

// A reply counts only with `success`, no `error` and its two payloads.
template <class Reply>
bool cloudVoiceReplyCounts(const Reply& reply, bool payloadPresent)
{
    return reply.success() && !reply.has_error() && reply.has_session() && payloadPresent;
}

void checkCloudVoicePrepared(const brivanta::facade::speech::PrepareCloudVoiceSessionResponse& reply,
    const brivanta::facade::speech::PrepareCloudVoiceSessionRequest& request, const QDateTime& now);

// `held` is the prepared snapshot the request was built from.
void checkCloudVoiceAuthorized(const brivanta::facade::speech::AuthorizeCloudVoiceSessionResponse& reply,
    const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& held,
    const brivanta::facade::speech::VoiceCloudConsentChallenge& challenge, const QDateTime& now);

void checkCloudVoiceConnected(const brivanta::facade::speech::ConnectCloudVoiceSessionResponse& reply,
    const brivanta::facade::speech::ConnectCloudVoiceSessionRequest& request,
    const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& held,
    const brivanta::facade::speech::VoiceCloudConsentChallenge& challenge);

} // namespace tolvane
