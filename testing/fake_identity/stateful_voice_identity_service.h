#pragma once

// A voice identity service for the demo node agent: the speaker model installed, one owner
// template, protection off; protection changes, template deletion and clearing are kept. No
// audio is captured, so enrollments are refused.

#include "brivanta/facade/speech/voice_identity.grpc.pb.h"

#include <QString>

#include <atomic>
#include <mutex>
#include <vector>

namespace tolvane::test {

class StatefulVoiceIdentityService final : public brivanta::facade::speech::VoiceIdentityService::Service {
public:
    StatefulVoiceIdentityService(QString profileId, quint64 generation);

    grpc::Status ListVoiceIdentities(grpc::ServerContext*,
        const brivanta::facade::speech::ListVoiceIdentitiesRequest* request,
        brivanta::facade::speech::ListVoiceIdentitiesResponse* response) override;
    grpc::Status InspectVoiceIdentity(grpc::ServerContext*,
        const brivanta::facade::speech::InspectVoiceIdentityRequest* request,
        brivanta::facade::speech::VoiceIdentityState* response) override;
    grpc::Status ClearVoiceIdentity(grpc::ServerContext*,
        const brivanta::facade::speech::ClearVoiceIdentityRequest* request,
        brivanta::facade::speech::VoiceIdentityState* response) override;
    grpc::Status DeleteVoiceIdentity(grpc::ServerContext*,
        const brivanta::facade::speech::DeleteVoiceIdentityRequest* request,
        brivanta::facade::speech::VoiceTemplateRecord* response) override;
    grpc::Status UpdateVoiceIdentityProtection(grpc::ServerContext*,
        const brivanta::facade::speech::UpdateVoiceIdentityProtectionRequest* request,
        brivanta::facade::speech::VoiceIdentityProtectionState* response) override;

    // The template deletions asked for, kept or refused.
    int deleteRequests() const { return deleteRequests_.load(); }

private:
    template <class Message>
    void authorize(Message& message) const
    {
        message.mutable_authority()->set_profile_id(profileId_);
        message.mutable_authority()->set_generation(generation_);
    }
    void fillState(brivanta::facade::speech::VoiceIdentityState* state) const;

    std::mutex mutex_;
    std::string profileId_;
    quint64 generation_;
    std::vector<brivanta::facade::speech::VoiceTemplateRecord> templates_;
    quint64 identityRevision_ = 1;
    bool protection_ = false;
    std::atomic<int> deleteRequests_ = 0;
    quint64 protectionRevision_ = 1;
};

} // namespace tolvane::test
