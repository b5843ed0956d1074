#pragma once

// What the speech routing editor shows and lets the user change, read from a loaded policy and
// written back as a Put (speech_routing_write.h).

#include "brivanta/facade/llm/permissions.pb.h"
#include "brivanta/facade/speech/speech_routing.pb.h"

#include <string>

namespace tolvane {

struct SpeechCapabilityChoice {
    // The kind of the first enabled entry; OS_NATIVE and DHT entries count as PLUGIN.
    brivanta::facade::speech::SpeechBackendKind preferredKind = brivanta::facade::speech::SPEECH_BACKEND_KIND_UNSPECIFIED;
    // From the first enabled PLUGIN entry, only when its selection is FIXED.
    std::string pluginId;
    // Empty: no cloud backend for the capability.
    std::string cloudProviderId;
    bool cloudAllowDataToLeaveDevice = false;
    bool cloudAllowPaidUsage = false;
    bool lanAllowDataToLeaveDevice = true;

    bool operator==(const SpeechCapabilityChoice&) const = default;
};

struct SpeechRoutingChoice {
    SpeechCapabilityChoice asr;
    SpeechCapabilityChoice tts;
    brivanta::facade::llm::AgentBuiltInPermissionProfile permissionProfile =
        brivanta::facade::llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS;

    bool operator==(const SpeechRoutingChoice&) const = default;
};

// The editor's starting point for `policy`.
SpeechRoutingChoice readSpeechRoutingChoice(const brivanta::facade::speech::SpeechRoutingPolicy& policy);

// The built-in profile the editor starts from: the loaded built-in one (standard when it is none
// of the three), or autonomous when the policy names no built-in profile.
brivanta::facade::llm::AgentBuiltInPermissionProfile initialPermissionProfile(
    const brivanta::facade::speech::SpeechRoutingPolicy& policy);

// The policy's first rule for `capability`, or null when it has none.
const brivanta::facade::speech::SpeechCapabilityRoutingPolicy* speechRoutingRuleFor(
    const brivanta::facade::speech::SpeechRoutingPolicy& policy, brivanta::facade::speech::SpeechCapability capability);

// The rule's first enabled backend of `kind`, or null.
const brivanta::facade::speech::SpeechBackendPolicy* firstEnabledSpeechBackend(
    const brivanta::facade::speech::SpeechCapabilityRoutingPolicy& rule,
    brivanta::facade::speech::SpeechBackendKind kind);

} // namespace tolvane
