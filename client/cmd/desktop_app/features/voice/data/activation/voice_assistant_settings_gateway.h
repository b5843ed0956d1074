#pragma once

// The node agent's voice assistant switches of one profile, as raw answers: read (5 s) and
// compare-and-set on the revision (10 s). The caller checks what comes back.
//
//   auto answer = co_await gateway->get(scope);
//   answer = co_await gateway->update(true, revision, requestId, scope, wakeEnabled);

#include "features/speech/data/settings/voice_assistant_settings_grpc_service.h"

#include "core/identity/scope/profile_identity_scope.h"

#include "brivanta/facade/speech/voice_assistant_settings.pb.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <exception>
#include <string>

namespace tolvane {

class VoiceAssistantSettingsGateway {
public:
    virtual ~VoiceAssistantSettingsGateway() = default;
    virtual QCoro::Task<brivanta::facade::speech::VoiceAssistantSettingsResponse> get(ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<brivanta::facade::speech::VoiceAssistantSettingsResponse> update(bool enabled,
        std::uint64_t expectedRevision, std::string requestId, ProfileIdentityScope scope, bool wakeEnabled) = 0;
    // The public failure of a reply's error record (or of none), logged.
    virtual std::exception_ptr failureOf(const brivanta::client::common::Error* error) const = 0;
};

// The gateway over the speech facade's settings client, which builds the requests.
class VoiceAssistantSettingsGrpcGateway final : public VoiceAssistantSettingsGateway {
public:
    explicit VoiceAssistantSettingsGrpcGateway(const ChannelProvider& channels) : service_(channels) {}

    QCoro::Task<brivanta::facade::speech::VoiceAssistantSettingsResponse> get(ProfileIdentityScope scope) override;
    QCoro::Task<brivanta::facade::speech::VoiceAssistantSettingsResponse> update(bool enabled,
        std::uint64_t expectedRevision, std::string requestId, ProfileIdentityScope scope, bool wakeEnabled) override;
    std::exception_ptr failureOf(const brivanta::client::common::Error* error) const override;

private:
    VoiceAssistantSettingsGrpcService service_;
};

} // namespace tolvane
