#include "features/settings/speech_routing/speech_routing_edit.h"

#include "features/speech/data/routing/speech_routing_write.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;
namespace llm = brivanta::facade::llm;

ProviderCapability providerCapabilityFor(sp::SpeechCapability capability)
{
    return capability == sp::SPEECH_CAPABILITY_ASR ? ProviderCapability::speechToText : ProviderCapability::textToSpeech;
}

SpeechRoutingEdit SpeechRoutingEdit::loaded(sp::SpeechRoutingPolicy policy, const QList<ProviderDetail>& providers,
    QList<SpeechPluginOption> asrPlugins, QList<SpeechPluginOption> ttsPlugins)
{
    SpeechRoutingEdit edit;
    edit.choice = readSpeechRoutingChoice(policy);
    edit.policy = std::move(policy);
    for (const ProviderDetail& provider : providers) {
        if (provider.isActive) {
            edit.providers.append(provider);
        }
    }
    edit.asrPlugins = std::move(asrPlugins);
    edit.ttsPlugins = std::move(ttsPlugins);
    return edit;
}

SpeechCapabilityChoice& SpeechRoutingEdit::of(sp::SpeechCapability capability)
{
    return capability == sp::SPEECH_CAPABILITY_ASR ? choice.asr : choice.tts;
}

const SpeechCapabilityChoice& SpeechRoutingEdit::of(sp::SpeechCapability capability) const
{
    return capability == sp::SPEECH_CAPABILITY_ASR ? choice.asr : choice.tts;
}

const QList<SpeechPluginOption>& SpeechRoutingEdit::pluginsOf(sp::SpeechCapability capability) const
{
    return capability == sp::SPEECH_CAPABILITY_ASR ? asrPlugins : ttsPlugins;
}

bool SpeechRoutingEdit::hasNodeBuiltin(sp::SpeechCapability capability) const
{
    if (!policy) {
        return false;
    }
    for (const auto& rule : policy->capabilities()) {
        if (rule.capability() != capability) {
            continue;
        }
        for (const auto& entry : rule.ordered_backends()) {
            if (entry.enabled() && entry.provider().backend_kind() == sp::SPEECH_BACKEND_KIND_NODE_BUILTIN) {
                return true;
            }
        }
        return false;
    }
    return false;
}

sp::SpeechBackendKind SpeechRoutingEdit::effectivePreferred(sp::SpeechCapability capability) const
{
    const sp::SpeechBackendKind kind = of(capability).preferredKind;
    if (kind == sp::SPEECH_BACKEND_KIND_UNSPECIFIED) {
        return sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER;
    }
    if (kind != sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER || !pluginsOf(capability).isEmpty()) {
        return kind;
    }
    if (hasNodeBuiltin(capability)) {
        return sp::SPEECH_BACKEND_KIND_NODE_BUILTIN;
    }
    const ProviderCapability wanted = providerCapabilityFor(capability);
    for (const ProviderDetail& provider : providers) {
        if (provider.isActive && provider.capabilities.contains(wanted)) {
            return sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER;
        }
    }
    return sp::SPEECH_BACKEND_KIND_LAN_PROVIDER;
}

bool SpeechRoutingEdit::hasConfiguredProfile() const
{
    return policy && policy->has_permission_profile() && !policy->permission_profile().has_built_in()
        && policy->permission_profile().profile_case() != llm::AgentPermissionProfileRef::PROFILE_NOT_SET;
}

std::vector<sp::SpeechCapabilityRoutingPolicy> SpeechRoutingEdit::capabilitiesToSave() const
{
    SpeechRoutingChoice effective = choice;
    effective.asr.preferredKind = effectivePreferred(sp::SPEECH_CAPABILITY_ASR);
    effective.tts.preferredKind = effectivePreferred(sp::SPEECH_CAPABILITY_TTS);
    InstalledSpeechPlugins installed;
    for (const SpeechPluginOption& option : asrPlugins) {
        installed.asr.push_back(option.id.toStdString());
    }
    for (const SpeechPluginOption& option : ttsPlugins) {
        installed.tts.push_back(option.id.toStdString());
    }
    const sp::PutSpeechRoutingPolicyRequest put =
        buildSpeechRoutingPut(policy.value_or(sp::SpeechRoutingPolicy()), effective, installed, {});
    return {put.capabilities().begin(), put.capabilities().end()};
}

sp::SpeechRoutingPolicy SpeechRoutingEdit::policyToSave() const
{
    sp::SpeechRoutingPolicy copy = policy.value_or(sp::SpeechRoutingPolicy());
    if (hasConfiguredProfile() && !profileChosen) {
        return copy;
    }
    copy.mutable_permission_profile()->Clear();
    copy.mutable_permission_profile()->set_built_in(choice.permissionProfile);
    return copy;
}

} // namespace tolvane
