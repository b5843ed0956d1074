/*
 * Runs the two unary calls that read and change the voice assistant's switches, and turns each raw
 * reply into a checked answer or an exception. Both get and update pass their reply through read,
 * which sorts it by kind and confirms its owner before any settings reach the caller; update then
 * also compares the answer with the request it sent. fetch and send skip those checks and hand
 * back the reply as it came.
 */
#include "features/speech/data/settings/voice_assistant_settings_grpc_service.h"

#include "features/speech/data/common/speech_request_id.h"
#include "features/speech/data/settings/voice_assistant_settings_rules.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

VoiceAssistantSettingsGrpcService& VoiceAssistantSettingsGrpcService::instance()
{
    static VoiceAssistantSettingsGrpcService service(NodeAgentConnector::instance());
    return service;
}

VoiceAssistantSettingsAnswer VoiceAssistantSettingsGrpcService::read(const sp::VoiceAssistantSettingsResponse& reply,
    const ProfileIdentityScope& scope) const
{
    switch (voiceAssistantReplyKind(reply)) {
    case VoiceAssistantReplyKind::synthesisUnavailable:
        // This answer carries no settings, so a caller has to test the optional before reading it.
        return {true, std::nullopt};
    case VoiceAssistantReplyKind::failed:
        // A null pointer goes in when the reply has no error record, as when it claims success but
        // lacks settings.
        throw handleCommonError(reply.has_error() ? &reply.error() : nullptr);
    case VoiceAssistantReplyKind::usable:
        break;
    }
    try {
        checkVoiceAssistantSettingsOwner(reply.settings(), scope);
    } catch (const SpeechProtocolError& refusal) {
        // Logged here and rethrown unchanged, so the caller still receives the SpeechProtocolError
        // itself.
        logRefusal(refusal);
        throw;
    }
    return {false, reply.settings()};
}

QCoro::Task<sp::VoiceAssistantSettingsResponse> VoiceAssistantSettingsGrpcService::fetch(ProfileIdentityScope scope) const
{
    sp::GetVoiceAssistantSettingsRequest request;
    request.set_expected_profile_generation(static_cast<std::uint64_t>(scope.profileGeneration));
    return unary<sp::GetVoiceAssistantSettingsRequest, sp::VoiceAssistantSettingsResponse>(
        "GetVoiceAssistantSettings", std::move(request), kGetTimeout);
}

QCoro::Task<sp::VoiceAssistantSettingsResponse> VoiceAssistantSettingsGrpcService::send(
    sp::UpdateVoiceAssistantSettingsRequest request) const
{
    return unary<sp::UpdateVoiceAssistantSettingsRequest, sp::VoiceAssistantSettingsResponse>(
        "UpdateVoiceAssistantSettings", std::move(request), kUpdateTimeout);
}

std::exception_ptr VoiceAssistantSettingsGrpcService::failureOf(const brivanta::client::common::Error* error) const
{
    return std::make_exception_ptr(handleCommonError(error));
}

QCoro::Task<VoiceAssistantSettingsAnswer> VoiceAssistantSettingsGrpcService::get(ProfileIdentityScope scope) const
{
    auto reply = co_await fetch(scope);
    co_return read(reply, scope);
}

QCoro::Task<VoiceAssistantSettingsAnswer> VoiceAssistantSettingsGrpcService::update(ProfileIdentityScope scope,
    sp::VoiceAssistantSettings loaded, bool enabled, bool wakeEnabled) const
{
    // Kept as a local and copied into send, because the check after the call still needs its
    // revision and both switches.
    const auto request =
        buildVoiceAssistantSettingsUpdate(loaded.revision(), scope, enabled, wakeEnabled, newSpeechRequestId());
    auto reply = co_await send(request);
    VoiceAssistantSettingsAnswer answer = read(reply, scope);
    // Without settings, synthesis was unavailable and there is nothing to compare with the
    // request.
    if (answer.settings) {
        try {
            checkVoiceAssistantSettingsUpdate(*answer.settings, request);
        } catch (const SpeechProtocolError& refusal) {
            logRefusal(refusal);
            throw;
        }
    }
    co_return answer;
}

} // namespace tolvane
