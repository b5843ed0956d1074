/*
 * Forwards the profile's voice assistant switches to the speech settings client, keeping no state
 * besides that client. Reading and updating hand back the client's own task.
 */
#include "features/voice/data/activation/voice_assistant_settings_gateway.h"

#include "features/speech/data/settings/voice_assistant_settings_rules.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

QCoro::Task<sp::VoiceAssistantSettingsResponse> VoiceAssistantSettingsGrpcGateway::get(ProfileIdentityScope scope)
{
    return service_.fetch(scope);
}

// The builder takes its arguments in another order than this method. Both switches are bool, so
// swapping enabled and wakeEnabled would still compile.
QCoro::Task<sp::VoiceAssistantSettingsResponse> VoiceAssistantSettingsGrpcGateway::update(bool enabled,
    std::uint64_t expectedRevision, std::string requestId, ProfileIdentityScope scope, bool wakeEnabled)
{
    return service_.send(
        buildVoiceAssistantSettingsUpdate(expectedRevision, scope, enabled, wakeEnabled, std::move(requestId)));
}

std::exception_ptr VoiceAssistantSettingsGrpcGateway::failureOf(const brivanta::client::common::Error* error) const
{
    return service_.failureOf(error);
}

} // namespace tolvane
