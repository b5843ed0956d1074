#pragma once

// What a cloud voice start holds between Prepare and active capture: the route and the consent
// challenge as they were when the user was asked (later snapshots must keep them), how far the
// handshake got, and the endpoint binding once the session is authorised.

#include "features/voice/domain/audio_endpoint_cloud_records.h"

#include "brivanta/facade/speech/voice_cloud_types.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

enum class CloudVoiceHandshakePhase { awaitingConsent, negotiating, awaitingReady, activating, active };

struct CloudVoiceHandshake {
    brivanta::facade::speech::VoiceCloudRouteSnapshot route;
    brivanta::facade::speech::VoiceCloudConsentChallenge challenge;
    CloudVoiceHandshakePhase phase = CloudVoiceHandshakePhase::awaitingConsent;
    std::optional<AudioEndpointCloudBinding> binding;
};

// The chat a cloud voice session was started for; any other current chat ends it.
struct VoiceCloudWorkspace {
    QString projectId;
    QString threadId;

    bool operator==(const VoiceCloudWorkspace&) const = default;
};

// Shows the challenge to the user; true accepts it.
using CloudVoiceConsent =
    std::function<QCoro::Task<bool>(brivanta::facade::speech::VoiceCloudConsentChallenge challenge)>;

} // namespace tolvane
