#pragma once

// The checks a client applies to the cloud parts of a voice session: the cloud snapshot, the
// consent challenge, the grant and the terms frozen after Prepare. Each throws
// SpeechProtocolError on a broken value; the caller then ends the session.

#include "brivanta/facade/speech/voice_cloud_types.pb.h"
#include "brivanta/facade/speech/voice_realtime_session.pb.h"

#include <QDateTime>

namespace tolvane {

// The one disclosure text version this client can show and accept.
inline constexpr std::uint32_t kVoiceCloudDisclosureVersion = 1;

// A snapshot with a cloud route, or one executed in the cloud, must be a whole cloud snapshot.
// Snapshots of local sessions pass untouched.
void checkVoiceCloudSnapshot(const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& snapshot);

// Only a challenge of the current disclosure version that is still open at `now` can be answered.
void checkVoiceCloudChallenge(const brivanta::facade::speech::VoiceCloudConsentChallenge& challenge,
    const QDateTime& now);

void checkVoiceCloudGrant(const brivanta::facade::speech::VoiceCloudGrantReference& grant,
    const brivanta::facade::speech::VoiceCloudConsentChallenge& challenge, const QDateTime& now);

// `later` must keep the route `earlier` had: negotiation generation, capability digest, the grant
// once issued, and the accepted challenge's target, limits, tool policy and protection revision.
void checkVoiceCloudTermsKept(const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& earlier,
    const brivanta::facade::speech::VoiceRealtimeSessionSnapshot& later,
    const brivanta::facade::speech::VoiceCloudConsentChallenge& accepted);

bool sameVoiceCloudTarget(const brivanta::facade::speech::VoiceCloudTarget& a,
    const brivanta::facade::speech::VoiceCloudTarget& b);
bool sameVoiceCloudLimits(const brivanta::facade::speech::VoiceCloudSessionLimits& a,
    const brivanta::facade::speech::VoiceCloudSessionLimits& b);
bool sameVoiceCloudGrant(const brivanta::facade::speech::VoiceCloudGrantReference& a,
    const brivanta::facade::speech::VoiceCloudGrantReference& b);

} // namespace tolvane
