/*
 * Wires the activation controller into the provider container and adapts it to the port used by
 * the settings dialog. The controller provider watches the profile scope, so a new scope yields a
 * new controller, which loads by itself. ActivationPort holds no state of its own: it converts the
 * controller's state on request, forwards the setters and relays its change signal.
 */
#include "features/voice/state/activation/voice_assistant_activation_provider.h"

#include "features/speech/data/common/speech_request_id.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/state/ref.h"

#include <QPointer>

namespace tolvane {

namespace {

class ActivationPort final : public VoiceAssistantActivationPort {
public:
    explicit ActivationPort(VoiceAssistantActivationController& activation) : activation_(&activation)
    {
        connect(&activation, &NotifierBase::changed, this, &VoiceAssistantActivationPort::changed);
    }

    VoiceAssistantActivationView state() const override
    {
        // With the controller gone, the view is the default one: not ready, both switches off,
        // revision 0.
        if (!activation_) {
            return {};
        }
        const VoiceAssistantActivationState& now = activation_->state();
        // Saving, loading and unavailable all map to ready = false; the error text tells a failure
        // apart.
        return {now.phase == VoiceAssistantActivationPhase::ready, now.enabled, now.wakeEnabled,
            std::int64_t(now.revision), now.error};
    }
    QCoro::Task<void> setEnabled(bool enabled) override { return activation_->setEnabled(enabled); }
    QCoro::Task<void> setWakeEnabled(bool enabled) override { return activation_->setWakeEnabled(enabled); }

private:
    QPointer<VoiceAssistantActivationController> activation_;
};

} // namespace

const Provider<std::shared_ptr<VoiceAssistantSettingsGateway>> voiceAssistantSettingsGatewayProvider{
    "voiceAssistantSettingsGatewayProvider", [](Ref&) -> std::shared_ptr<VoiceAssistantSettingsGateway> {
        return std::make_shared<VoiceAssistantSettingsGrpcGateway>(NodeAgentConnector::instance());
    }};

const NotifierProvider<VoiceAssistantActivationController> voiceAssistantActivationProvider{
    "voiceAssistantActivationProvider",
    [](Ref& ref) {
        // Watched rather than read, because the captured scope below stays right only if a change
        // rebuilds the controller.
        const std::optional<ProfileIdentityScope> scope = ref.watch(profileIdentityScopeProvider);
        VoiceAssistantActivationDependencies deps;
        deps.gateway = ref.read(voiceAssistantSettingsGatewayProvider);
        // A change of scope rebuilds this provider, so the scope it was built for is the current one.
        deps.currentScope = [scope] { return scope; };
        deps.requestIds = newSpeechRequestId;
        auto activation = std::make_unique<VoiceAssistantActivationController>(std::move(deps), scope);
        // Disposal makes current() false, so a load or update still awaiting its answer no longer
        // changes the state.
        ref.onDispose([raw = activation.get()] { raw->dispose(); });
        return activation;
    },
    {&profileIdentityScopeProvider, &voiceAssistantSettingsGatewayProvider}};

std::shared_ptr<VoiceAssistantActivationPort> voiceAssistantActivationPort(VoiceAssistantActivationController& activation)
{
    return std::make_shared<ActivationPort>(activation);
}

} // namespace tolvane
