/*
 * Fakes the voice assistant settings gRPC service for tests. Get and update answer with the same
 * response type, but the class body stores no settings, so a test also scripts the get that should
 * show an update's result.
 */
#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/speech/voice_assistant_settings.grpc.pb.h"

namespace tolvane::test {

// VoiceAssistantSettingsService: `UpdateVoiceAssistantSettingsReplies.push(...)`.
class FakeVoiceAssistantSettingsService final
    : public brivanta::facade::speech::VoiceAssistantSettingsService::Service {
    TOLVANE_FAKE_UNARY(GetVoiceAssistantSettings, brivanta::facade::speech::GetVoiceAssistantSettingsRequest,
        brivanta::facade::speech::VoiceAssistantSettingsResponse)
    TOLVANE_FAKE_UNARY(UpdateVoiceAssistantSettings, brivanta::facade::speech::UpdateVoiceAssistantSettingsRequest,
        brivanta::facade::speech::VoiceAssistantSettingsResponse)
};

} // namespace tolvane::test
