#pragma once

// The demo's keeper of the assistant's two switches for one profile: read by generation, changed
// only by compare-and-set on the revision (the answer carries the next revision and exactly the
// requested values); a repeated request id answers as before, flagged as a replay.
//
//   DemoVoiceAssistantSettingsService settings({"profile-1", 1}, true, true);
//   server.addService(&settings);

#include "brivanta/facade/speech/voice_assistant_settings.grpc.pb.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace tolvane::test {

class DemoVoiceAssistantSettingsService : public brivanta::facade::speech::VoiceAssistantSettingsService::Service {
public:
    DemoVoiceAssistantSettingsService(std::string profileId, std::uint64_t generation, bool enabled, bool wakeEnabled);

    grpc::Status GetVoiceAssistantSettings(grpc::ServerContext*,
        const brivanta::facade::speech::GetVoiceAssistantSettingsRequest* request,
        brivanta::facade::speech::VoiceAssistantSettingsResponse* response) override;
    grpc::Status UpdateVoiceAssistantSettings(grpc::ServerContext*,
        const brivanta::facade::speech::UpdateVoiceAssistantSettingsRequest* request,
        brivanta::facade::speech::VoiceAssistantSettingsResponse* response) override;

private:
    bool generationMatches(std::uint64_t expected, brivanta::facade::speech::VoiceAssistantSettingsResponse* response) const;

    std::mutex mutex_;
    std::uint64_t generation_;
    brivanta::facade::speech::VoiceAssistantSettings settings_;
    std::map<std::string, brivanta::facade::speech::VoiceAssistantSettingsResponse> answered_;
};

} // namespace tolvane::test
