#include "features/voice/data/activation/voice_assistant_settings_gateway.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

QCoro::Task<sp::VoiceAssistantSettingsResponse> VoiceAssistantSettingsGrpcGateway::get(ProfileIdentityScope scope)
{
    sp::GetVoiceAssistantSettingsRequest request;
    request.set_expected_profile_generation(std::uint64_t(scope.profileGeneration));
    return unary<sp::GetVoiceAssistantSettingsRequest, sp::VoiceAssistantSettingsResponse>(
        "GetVoiceAssistantSettings", std::move(request), kGetTimeout);
}

QCoro::Task<sp::VoiceAssistantSettingsResponse> VoiceAssistantSettingsGrpcGateway::update(bool enabled,
    std::uint64_t expectedRevision, std::string requestId, ProfileIdentityScope scope, bool wakeEnabled)
{
    sp::UpdateVoiceAssistantSettingsRequest request;
    request.set_request_id(std::move(requestId));
    request.set_expected_profile_generation(std::uint64_t(scope.profileGeneration));
    request.set_expected_revision(expectedRevision);
    request.set_enabled(enabled);
    request.set_wake_enabled(wakeEnabled);
    return unary<sp::UpdateVoiceAssistantSettingsRequest, sp::VoiceAssistantSettingsResponse>(
        "UpdateVoiceAssistantSettings", std::move(request), kUpdateTimeout);
}

std::exception_ptr VoiceAssistantSettingsGrpcGateway::failureOf(const brivanta::client::common::Error* error) const
{
    return std::make_exception_ptr(handleCommonError(error));
}

} // namespace tolvane
