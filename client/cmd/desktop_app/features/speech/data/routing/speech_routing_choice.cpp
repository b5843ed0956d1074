/*
 * Reduces a loaded routing policy to the few values the editor works with, one choice each for ASR
 * and TTS plus a permission profile. The lookups take the first match in the policy's order, and
 * what the policy lacks keeps the defaults of the choice structs.
 */
#include "features/speech/data/routing/speech_routing_choice.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;
namespace llm = brivanta::facade::llm;

namespace {

// A null rule, meaning the policy has none for the capability, gives the defaults: UNSPECIFIED
// kind, no ids, LAN data allowed.
SpeechCapabilityChoice readCapability(const sp::SpeechCapabilityRoutingPolicy* rule)
{
    SpeechCapabilityChoice choice;
    if (!rule) {
        return choice;
    }
    for (const auto& entry : rule->ordered_backends()) {
        if (entry.enabled()) {
            const auto kind = entry.provider().backend_kind();
            // Disabled entries are passed over: a disabled CLOUD, then an enabled OS_NATIVE, then
            // LAN reads as PLUGIN. The mapped kind need not have an entry in the rule.
            choice.preferredKind = kind == sp::SPEECH_BACKEND_KIND_OS_NATIVE || kind == sp::SPEECH_BACKEND_KIND_DHT_PROVIDER
                ? sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER
                : kind;
            break;
        }
    }
    if (const auto* plugin = firstEnabledSpeechBackend(*rule, sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER)) {
        // With another selection mode the id stays empty, even if the entry names a plug-in.
        if (plugin->provider().plugin().selection_mode() == sp::SPEECH_PROVIDER_SELECTION_MODE_FIXED) {
            choice.pluginId = plugin->provider().plugin().plugin_id();
        }
    }
    if (const auto* cloud = firstEnabledSpeechBackend(*rule, sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER)) {
        choice.cloudProviderId = cloud->provider().cloud().ai_provider_id();
        choice.cloudAllowDataToLeaveDevice = cloud->allow_data_to_leave_device();
        choice.cloudAllowPaidUsage = cloud->allow_paid_usage();
    }
    if (const auto* lan = firstEnabledSpeechBackend(*rule, sp::SPEECH_BACKEND_KIND_LAN_PROVIDER)) {
        choice.lanAllowDataToLeaveDevice = lan->allow_data_to_leave_device();
    }
    return choice;
}

} // namespace

llm::AgentBuiltInPermissionProfile initialPermissionProfile(const sp::SpeechRoutingPolicy& policy)
{
    // A missing profile and an unlisted built-in value differ: the first starts as autonomous, the
    // second falls to standard below.
    if (!policy.has_permission_profile() || !policy.permission_profile().has_built_in()) {
        return llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS;
    }
    switch (policy.permission_profile().built_in()) {
    case llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED:
    case llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD:
    case llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS:
        return policy.permission_profile().built_in();
    default:
        return llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD;
    }
}

SpeechRoutingChoice readSpeechRoutingChoice(const sp::SpeechRoutingPolicy& policy)
{
    return {readCapability(speechRoutingRuleFor(policy, sp::SPEECH_CAPABILITY_ASR)),
        readCapability(speechRoutingRuleFor(policy, sp::SPEECH_CAPABILITY_TTS)), initialPermissionProfile(policy)};
}

const sp::SpeechCapabilityRoutingPolicy* speechRoutingRuleFor(const sp::SpeechRoutingPolicy& policy,
    sp::SpeechCapability capability)
{
    for (const auto& rule : policy.capabilities()) {
        if (rule.capability() == capability) {
            // The pointer refers into the caller's policy, so it must not outlive that policy or a
            // change to its rules. The same holds for firstEnabledSpeechBackend and its rule.
            return &rule;
        }
    }
    return nullptr;
}

const sp::SpeechBackendPolicy* firstEnabledSpeechBackend(const sp::SpeechCapabilityRoutingPolicy& rule,
    sp::SpeechBackendKind kind)
{
    for (const auto& entry : rule.ordered_backends()) {
        if (entry.enabled() && entry.provider().backend_kind() == kind) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace tolvane
