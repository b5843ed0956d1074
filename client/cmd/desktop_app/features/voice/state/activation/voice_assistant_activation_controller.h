#pragma once

// The signed-in profile's voice assistant switches as the node agent last confirmed them. A change
// is a compare-and-set on the revision: turning the assistant off shows at once, turning it on
// only once the node agent agrees. Answers of an earlier load or another profile are dropped.
//
//   auto& activation = container.read(voiceAssistantActivationProvider);
//   co_await activation.setEnabled(true);     // throws VoiceAssistantTtsUnavailable, StateError, ...

#include "features/voice/data/activation/voice_assistant_settings_gateway.h"

#include "core/state/notifier.h"
#include "core/utils/app_errors.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace tolvane {

enum class VoiceAssistantActivationPhase { loading, ready, saving, unavailable };

struct VoiceAssistantActivationState {
    VoiceAssistantActivationPhase phase = VoiceAssistantActivationPhase::loading;
    bool enabled = false;
    bool wakeEnabled = false;
    std::uint64_t revision = 0;
    std::optional<ProfileIdentityScope> scope;
    std::optional<QString> error;

    bool operator==(const VoiceAssistantActivationState&) const = default;
};

// The node agent would not turn the assistant on: answers cannot be read out.
class VoiceAssistantTtsUnavailable : public AppError {
public:
    VoiceAssistantTtsUnavailable();
};

struct VoiceAssistantActivationDependencies {
    std::shared_ptr<VoiceAssistantSettingsGateway> gateway;
    std::function<std::optional<ProfileIdentityScope>()> currentScope;
    std::function<std::string()> requestIds;
};

class VoiceAssistantActivationController : public Notifier<VoiceAssistantActivationState> {
public:
    // Starts the load for `scope` (none: the state without a profile).
    VoiceAssistantActivationController(VoiceAssistantActivationDependencies dependencies,
        std::optional<ProfileIdentityScope> scope);

    QCoro::Task<void> setEnabled(bool enabled);
    QCoro::Task<void> setWakeEnabled(bool enabled);
    void dispose() { disposed_ = true; }

private:
    bool current(const ProfileIdentityScope& scope, std::uint64_t generation) const;
    QCoro::Task<void> load(ProfileIdentityScope scope, std::uint64_t generation);
    QCoro::Task<void> update(bool enabled, bool wakeEnabled);
    VoiceAssistantActivationState mapResponse(const brivanta::facade::speech::VoiceAssistantSettingsResponse& response,
        const ProfileIdentityScope& scope) const;

    VoiceAssistantActivationDependencies deps_;
    std::uint64_t generation_ = 0;
    bool disposed_ = false;
};

} // namespace tolvane
