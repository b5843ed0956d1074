#pragma once

// The local copy of the speech routing policy that the screen edits: per capability the preferred
// backend kind, the cloud provider, the fixed plug-in and the three permissions, plus the
// permission profile. Nothing reaches the node agent before `capabilitiesToSave`/`policyToSave`
// are sent.
//
//   SpeechRoutingEdit edit = SpeechRoutingEdit::loaded(policy, providers, asrPlugins, ttsPlugins);
//   edit.choice.asr.preferredKind = SPEECH_BACKEND_KIND_LAN_PROVIDER;
//   co_await gateway.putPolicy(edit.policyToSave(), edit.capabilitiesToSave());

#include "features/model_providers/data/provider_detail.h"
#include "features/speech/data/routing/speech_routing_choice.h"
#include "features/speech/data/routing/speech_routing_gateway.h"

#include <optional>
#include <vector>

namespace tolvane {

struct SpeechRoutingEdit {
    std::optional<brivanta::facade::speech::SpeechRoutingPolicy> policy;
    // Active providers only, in the order received.
    QList<ProviderDetail> providers;
    QList<SpeechPluginOption> asrPlugins;
    QList<SpeechPluginOption> ttsPlugins;
    SpeechRoutingChoice choice;
    // Set once the user picks a profile; until then a configured profile of the policy is kept.
    bool profileChosen = false;

    static SpeechRoutingEdit loaded(brivanta::facade::speech::SpeechRoutingPolicy policy,
        const QList<ProviderDetail>& providers, QList<SpeechPluginOption> asrPlugins,
        QList<SpeechPluginOption> ttsPlugins);

    SpeechCapabilityChoice& of(brivanta::facade::speech::SpeechCapability capability);
    const SpeechCapabilityChoice& of(brivanta::facade::speech::SpeechCapability capability) const;
    const QList<SpeechPluginOption>& pluginsOf(brivanta::facade::speech::SpeechCapability capability) const;
    // Whether the loaded policy has an enabled node built-in backend for the capability.
    bool hasNodeBuiltin(brivanta::facade::speech::SpeechCapability capability) const;
    // The preferred kind shown and saved: the plug-in kind without any plug-in falls back to the
    // built-in engine, else a cloud provider offering the capability, else the LAN; nothing chosen
    // is the plug-in kind.
    brivanta::facade::speech::SpeechBackendKind effectivePreferred(brivanta::facade::speech::SpeechCapability capability) const;
    // Whether the policy names a configured (not built-in) permission profile.
    bool hasConfiguredProfile() const;

    // Exactly ASR then TTS, each automatic, the preferred kind first.
    std::vector<brivanta::facade::speech::SpeechCapabilityRoutingPolicy> capabilitiesToSave() const;
    // A copy of the loaded policy whose permission profile is the chosen built-in one, or the
    // configured one it had while the user has not picked another.
    brivanta::facade::speech::SpeechRoutingPolicy policyToSave() const;
};

// Whether a provider lists the capability a cloud backend must serve (speech to text for ASR,
// text to speech otherwise).
ProviderCapability providerCapabilityFor(brivanta::facade::speech::SpeechCapability capability);

} // namespace tolvane
