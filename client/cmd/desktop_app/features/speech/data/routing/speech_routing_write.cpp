/*
 * Builds the Put that saves the editor's choice. For ASR and TTS it makes a new ordered backend
 * list from the choice, the installed plug-ins and the loaded policy, then moves the preferred
 * kind to the front. The loaded policy also supplies the expected version, an enabled built-in
 * backend and a fallback permission profile. Other loaded entries are not carried over.
 */
#include "features/speech/data/routing/speech_routing_write.h"

#include <algorithm>

namespace tolvane {

namespace sp = brivanta::facade::speech;
namespace llm = brivanta::facade::llm;

namespace {

// The result points into loaded, or is null when the capability has no rule or no enabled built-in
// entry.
const sp::SpeechBackendPolicy* loadedNodeBuiltin(const sp::SpeechRoutingPolicy& loaded, sp::SpeechCapability capability)
{
    const auto* rule = speechRoutingRuleFor(loaded, capability);
    return rule ? firstEnabledSpeechBackend(*rule, sp::SPEECH_BACKEND_KIND_NODE_BUILTIN) : nullptr;
}

sp::SpeechBackendPolicy pluginEntry(const SpeechCapabilityChoice& choice, const std::vector<std::string>& installed)
{
    sp::SpeechBackendPolicy entry;
    // Without installed plug-ins the entry is still written, but disabled, so reading the policy
    // back does not pick it as the preferred kind.
    entry.set_enabled(!installed.empty());
    auto* provider = entry.mutable_provider();
    provider->set_backend_kind(sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER);
    auto* plugin = provider->mutable_plugin();
    // A chosen plug-in that is no longer installed falls back to AUTOMATIC, so the policy does not
    // pin a missing id.
    const bool chosen = !choice.pluginId.empty()
        && std::find(installed.begin(), installed.end(), choice.pluginId) != installed.end();
    if (chosen) {
        plugin->set_plugin_id(choice.pluginId);
        plugin->set_selection_mode(sp::SPEECH_PROVIDER_SELECTION_MODE_FIXED);
    } else {
        plugin->set_selection_mode(sp::SPEECH_PROVIDER_SELECTION_MODE_AUTOMATIC);
    }
    return entry;
}

sp::SpeechBackendPolicy lanEntry(const SpeechCapabilityChoice& choice)
{
    sp::SpeechBackendPolicy entry;
    entry.set_enabled(true);
    entry.set_allow_data_to_leave_device(choice.lanAllowDataToLeaveDevice);
    auto* provider = entry.mutable_provider();
    provider->set_backend_kind(sp::SPEECH_BACKEND_KIND_LAN_PROVIDER);
    provider->mutable_lan()->set_selection_mode(sp::SPEECH_PROVIDER_SELECTION_MODE_AUTOMATIC);
    return entry;
}

sp::SpeechBackendPolicy cloudEntry(const SpeechCapabilityChoice& choice)
{
    sp::SpeechBackendPolicy entry;
    entry.set_enabled(true);
    entry.set_allow_data_to_leave_device(choice.cloudAllowDataToLeaveDevice);
    entry.set_allow_paid_usage(choice.cloudAllowPaidUsage);
    auto* provider = entry.mutable_provider();
    provider->set_backend_kind(sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER);
    provider->mutable_cloud()->set_ai_provider_id(choice.cloudProviderId);
    return entry;
}

sp::SpeechCapabilityRoutingPolicy rule(const sp::SpeechRoutingPolicy& loaded, sp::SpeechCapability capability,
    const SpeechCapabilityChoice& choice, const std::vector<std::string>& installed)
{
    std::vector<sp::SpeechBackendPolicy> entries;
    // The editor has no settings for this entry, so it is copied with the fields it was loaded
    // with.
    if (const auto* builtin = loadedNodeBuiltin(loaded, capability)) {
        entries.push_back(*builtin);
    }
    entries.push_back(pluginEntry(choice, installed));
    entries.push_back(lanEntry(choice));
    // An empty provider id means no cloud backend, so the cloud permissions in the choice are then
    // not written.
    if (!choice.cloudProviderId.empty()) {
        entries.push_back(cloudEntry(choice));
    }
    // Stable, so the rest keep their order: built-in, plug-in, LAN, cloud with LAN preferred
    // becomes LAN, built-in, plug-in, cloud. A kind without an entry, such as UNSPECIFIED, changes
    // nothing.
    std::stable_partition(entries.begin(), entries.end(),
        [&](const sp::SpeechBackendPolicy& entry) { return entry.provider().backend_kind() == choice.preferredKind; });

    sp::SpeechCapabilityRoutingPolicy out;
    out.set_capability(capability);
    out.set_mode(sp::SPEECH_ROUTING_MODE_AUTOMATIC);
    for (auto& entry : entries) {
        *out.add_ordered_backends() = std::move(entry);
    }
    return out;
}

bool isBuiltInChoice(llm::AgentBuiltInPermissionProfile profile)
{
    return profile == llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED
        || profile == llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD
        || profile == llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS;
}

} // namespace

sp::PutSpeechRoutingPolicyRequest buildSpeechRoutingPut(const sp::SpeechRoutingPolicy& loaded,
    const SpeechRoutingChoice& choice, const InstalledSpeechPlugins& installed, std::string requestId)
{
    sp::PutSpeechRoutingPolicyRequest request;
    request.set_request_id(std::move(requestId));
    request.set_expected_version(loaded.version());
    *request.add_capabilities() = rule(loaded, sp::SPEECH_CAPABILITY_ASR, choice.asr, installed.asr);
    *request.add_capabilities() = rule(loaded, sp::SPEECH_CAPABILITY_TTS, choice.tts, installed.tts);
    // A built-in profile is written even when the loaded policy had none. A choice outside the
    // three known values is replaced by the profile the editor would start from, so an unknown
    // value is not sent.
    request.mutable_permission_profile()->set_built_in(
        isBuiltInChoice(choice.permissionProfile) ? choice.permissionProfile : initialPermissionProfile(loaded));
    return request;
}

} // namespace tolvane
