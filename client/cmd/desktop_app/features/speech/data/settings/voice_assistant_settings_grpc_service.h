#pragma once

// The voice assistant's switches of the signed-in profile: read (5 s) and compare-and-set (10 s).
// Answers are checked against the caller's scope and, for a change, against the request.
//
//   VoiceAssistantSettingsAnswer answer = co_await service.get(scope);
//   if (answer.synthesisUnavailable) ...            // reported apart
//   answer = co_await service.update(scope, *answer.settings, enabled, wakeEnabled);
//   // throws GrpcPublicFailure, CommonPublicFailure or SpeechProtocolError

#include "features/speech/data/common/speech_grpc_service.h"

#include "core/identity/scope/profile_identity_scope.h"

#include "brivanta/facade/speech/voice_assistant_settings.pb.h"

namespace tolvane {

struct VoiceAssistantSettingsAnswer {
    bool synthesisUnavailable = false;
    std::optional<brivanta::facade::speech::VoiceAssistantSettings> settings;   // when usable
};

class VoiceAssistantSettingsGrpcService : public SpeechGrpcService {
public:
    static constexpr std::chrono::seconds kGetTimeout{5};
    static constexpr std::chrono::seconds kUpdateTimeout{10};

    static VoiceAssistantSettingsGrpcService& instance();
    using SpeechGrpcService::SpeechGrpcService;

    QCoro::Task<VoiceAssistantSettingsAnswer> get(ProfileIdentityScope scope) const;
    // Sends a fresh request id, the scope's generation, `loaded`'s revision and both switches.
    QCoro::Task<VoiceAssistantSettingsAnswer> update(ProfileIdentityScope scope,
        brivanta::facade::speech::VoiceAssistantSettings loaded, bool enabled, bool wakeEnabled) const;

    // The replies as they come, for a caller that checks them itself.
    QCoro::Task<brivanta::facade::speech::VoiceAssistantSettingsResponse> fetch(ProfileIdentityScope scope) const;
    QCoro::Task<brivanta::facade::speech::VoiceAssistantSettingsResponse> send(
        brivanta::facade::speech::UpdateVoiceAssistantSettingsRequest request) const;
    // The public failure of a reply's error record (or of none), logged.
    std::exception_ptr failureOf(const brivanta::client::common::Error* error) const;

protected:
    QString serviceName() const override { return QStringLiteral("VoiceAssistantSettingsGrpcService"); }
    std::string servicePath() const override { return "brivanta.facade.speech.VoiceAssistantSettingsService"; }

private:
    VoiceAssistantSettingsAnswer read(const brivanta::facade::speech::VoiceAssistantSettingsResponse& reply,
        const ProfileIdentityScope& scope) const;
};

} // namespace tolvane
