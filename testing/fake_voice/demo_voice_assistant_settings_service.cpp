/*
 * Holds one profile's settings and changes them only when the caller names the current generation
 * and revision. An update passes through a replay lookup, then the id, generation and revision
 * checks, before it is applied and its answer stored by request id. One mutex covers each whole
 * call, so check and change cannot interleave with another update.
 */
#include "testing/fake_voice/demo_voice_assistant_settings_service.h"

namespace tolvane::test {

namespace sp = brivanta::facade::speech;
namespace bc = brivanta::client::common;

namespace {

// Refusals travel in the response body while the call itself returns an OK status; the failure
// code tells the cases apart.
void refuse(sp::VoiceAssistantSettingsResponse* response, sp::VoiceAssistantSettingsFailureCode code,
    const char* message)
{
    response->set_success(false);
    response->set_failure_code(code);
    response->mutable_error()->set_code(bc::ERROR_CODE_CONFLICT);
    response->mutable_error()->set_message(message);
}

} // namespace

DemoVoiceAssistantSettingsService::DemoVoiceAssistantSettingsService(std::string profileId, std::uint64_t generation,
    bool enabled, bool wakeEnabled)
    : generation_(generation)
{
    settings_.mutable_authority()->set_profile_id(std::move(profileId));
    settings_.mutable_authority()->set_generation(generation);
    settings_.set_enabled(enabled);
    settings_.set_wake_enabled(wakeEnabled);
    settings_.set_revision(1);
}

// On a mismatch the response is already filled with the refusal, so the caller only has to return.
bool DemoVoiceAssistantSettingsService::generationMatches(std::uint64_t expected,
    sp::VoiceAssistantSettingsResponse* response) const
{
    if (expected == generation_) {
        return true;
    }
    refuse(response, sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_PROFILE_GENERATION_MISMATCH, "profile generation changed");
    return false;
}

grpc::Status DemoVoiceAssistantSettingsService::GetVoiceAssistantSettings(grpc::ServerContext*,
    const sp::GetVoiceAssistantSettingsRequest* request, sp::VoiceAssistantSettingsResponse* response)
{
    std::lock_guard lock(mutex_);
    if (generationMatches(request->expected_profile_generation(), response)) {
        response->set_success(true);
        *response->mutable_settings() = settings_;
    }
    return grpc::Status::OK;
}

grpc::Status DemoVoiceAssistantSettingsService::UpdateVoiceAssistantSettings(grpc::ServerContext*,
    const sp::UpdateVoiceAssistantSettingsRequest* request, sp::VoiceAssistantSettingsResponse* response)
{
    std::lock_guard lock(mutex_);
    // The lookup must come before the revision check. If id "a" expecting revision 1 moved the
    // settings to 2, its repeat still expects 1 and would otherwise be refused as a conflict. Only
    // the id is compared, not the repeated values.
    if (const auto earlier = answered_.find(request->request_id()); earlier != answered_.end()) {
        *response = earlier->second;
        response->set_idempotent_replay(true);
        return grpc::Status::OK;
    }
    if (request->request_id().empty()) {
        refuse(response, sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_INVALID_ARGUMENT, "request id missing");
        return grpc::Status::OK;
    }
    if (!generationMatches(request->expected_profile_generation(), response)) {
        return grpc::Status::OK;
    }
    // Of two updates that both expect revision 1, the first makes it 2 and the second is refused.
    if (request->expected_revision() != settings_.revision()) {
        refuse(response, sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_REVISION_CONFLICT, "settings changed meanwhile");
        return grpc::Status::OK;
    }
    settings_.set_enabled(request->enabled());
    settings_.set_wake_enabled(request->wake_enabled());
    settings_.set_revision(settings_.revision() + 1);
    response->set_success(true);
    *response->mutable_settings() = settings_;
    // Only successes are stored, so a refused id can be sent again with a fresh revision. The copy
    // is taken without the replay flag, which is set on later answers only.
    answered_[request->request_id()] = *response;
    return grpc::Status::OK;
}

} // namespace tolvane::test
