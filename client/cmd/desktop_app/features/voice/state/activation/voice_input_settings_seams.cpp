/*
 * Binds the dialog's seams to the system speech output held by a provider container.
 */
#include "features/voice/state/activation/voice_assistant_activation_port.h"

#include "features/voice/state/system_tts/system_tts_availability.h"
#include "features/voice/state/system_tts/system_tts_providers.h"

#include "core/state/provider_container.h"

namespace tolvane {

VoiceInputSettingsSeams voiceInputSettingsSeams(ProviderContainer& scope,
    std::shared_ptr<VoiceAssistantActivationPort> activation)
{
    VoiceInputSettingsSeams seams;
    seams.activation = std::move(activation);
    // The pointer and both lambdas refer to the caller's container, which must outlive the seams.
    seams.scope = &scope;
    seams.speechOutputAvailable = [&scope] { return systemTTSAvailable(scope); };
    seams.stopSpeechOutput = [&scope]() -> QCoro::Task<void> {
        SystemTTSNotifier& notifier = scope.read(systemTTSProvider);
        const auto* value = notifier.state().valueOrNull();
        // Checks for a loaded value, then a non-null one, then availability; otherwise the task
        // finishes without stopping anything.
        if (value && *value && (*value)->available()) {
            auto stopping = notifier.stop();
            co_await std::move(stopping);
        }
    };
    return seams;
}

} // namespace tolvane
