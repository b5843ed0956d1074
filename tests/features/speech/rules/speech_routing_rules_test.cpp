/*
 * Checks how a speech routing policy becomes the simpler choice a user edits, and how that choice
 * becomes a request to store the policy. Reading takes the first enabled entries of a capability's
 * ordered backends. Writing puts the preferred kind first, then adds the other entries from the
 * choice, the loaded policy and the installed plug-ins. The loaded policy also supplies the
 * expected version. The last test covers the reference made from a policy's id, version and
 * digest, which throws SpeechProtocolError if any of them is unusable.
 */
#include "features/speech/data/common/speech_protocol_error.h"
#include "features/speech/data/routing/speech_policy_reference.h"
#include "features/speech/data/routing/speech_routing_choice.h"
#include "features/speech/data/routing/speech_routing_write.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;
namespace llm = brivanta::facade::llm;

// The base of the four builders below. On its own it names only a kind, which is all the OS and
// DHT cases need.
sp::SpeechBackendPolicy entry(sp::SpeechBackendKind kind, bool enabled = true)
{
    sp::SpeechBackendPolicy e;
    e.set_enabled(enabled);
    e.mutable_provider()->set_backend_kind(kind);
    return e;
}

// The mode matters when reading: a FIXED plug-in yields its id as the choice, an AUTOMATIC one
// yields an empty id.
sp::SpeechBackendPolicy plugin(const std::string& id, sp::SpeechProviderSelectionMode mode, bool enabled = true)
{
    auto e = entry(sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER, enabled);
    e.mutable_provider()->mutable_plugin()->set_plugin_id(id);
    e.mutable_provider()->mutable_plugin()->set_selection_mode(mode);
    return e;
}

// The two permissions belong to the entry and not to the provider inside it, so they are set on
// `e` itself.
sp::SpeechBackendPolicy cloud(const std::string& id, bool leave, bool paid, bool enabled = true)
{
    auto e = entry(sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER, enabled);
    e.mutable_provider()->mutable_cloud()->set_ai_provider_id(id);
    e.set_allow_data_to_leave_device(leave);
    e.set_allow_paid_usage(paid);
    return e;
}

// Sets no paid-usage permission, so that one stays at its default of false.
sp::SpeechBackendPolicy lan(bool leave, bool enabled = true)
{
    auto e = entry(sp::SPEECH_BACKEND_KIND_LAN_PROVIDER, enabled);
    e.set_allow_data_to_leave_device(leave);
    return e;
}

sp::SpeechBackendPolicy builtin(const std::string& engine)
{
    auto e = entry(sp::SPEECH_BACKEND_KIND_NODE_BUILTIN);
    e.mutable_provider()->mutable_node_builtin()->set_engine_id(engine);
    // Derived from the engine, "m-a" for "a", so that two built-in entries differ in both ids.
    e.mutable_provider()->mutable_node_builtin()->set_model_id("m-" + engine);
    return e;
}

// Makes a policy with a single rule for `capability`. The order of `entries` is the order of
// preference and is kept. Version 4 is what the write test expects to get back as the expected
// version.
sp::SpeechRoutingPolicy policyWith(sp::SpeechCapability capability, std::vector<sp::SpeechBackendPolicy> entries)
{
    sp::SpeechRoutingPolicy policy;
    policy.set_policy_id("policy");
    policy.set_version(4);
    auto* rule = policy.add_capabilities();
    rule->set_capability(capability);
    rule->set_mode(sp::SPEECH_ROUTING_MODE_AUTOMATIC);
    for (auto& e : entries) {
        *rule->add_ordered_backends() = std::move(e);
    }
    return policy;
}

struct ReadCase {
    const char* name;
    std::vector<sp::SpeechBackendPolicy> entries;
    // The initialisers in the table go by position: preferred kind, plug-in id, cloud provider id,
    // the cloud's data and paid-usage switches, then the LAN data switch.
    SpeechCapabilityChoice expected;
};

TEST(SpeechRoutingRead, ChoiceFollowsTheFirstEnabledEntries)
{
    using K = sp::SpeechBackendKind;
    const auto FIXED = sp::SPEECH_PROVIDER_SELECTION_MODE_FIXED;
    const auto AUTO = sp::SPEECH_PROVIDER_SELECTION_MODE_AUTOMATIC;
    // In "disabled entries are skipped", c0 is off, so the LAN entry is the first enabled one and
    // gives the kind and its switch of false. The cloud id and switches still come from c1,
    // further down: true, false. So each part of the choice looks for its own first enabled entry.
    // Where no LAN entry exists, the LAN switch reads true.
    const ReadCase cases[] = {
        {"no entries: defaults, LAN switch on", {}, {K::SPEECH_BACKEND_KIND_UNSPECIFIED, "", "", false, false, true}},
        {"disabled entries are skipped", {cloud("c0", true, true, false), lan(false), cloud("c1", true, false)},
            {K::SPEECH_BACKEND_KIND_LAN_PROVIDER, "", "c1", true, false, false}},
        {"OS engine counts as plug-in", {entry(K::SPEECH_BACKEND_KIND_OS_NATIVE), lan(true)},
            {K::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER, "", "", false, false, true}},
        {"DHT counts as plug-in", {entry(K::SPEECH_BACKEND_KIND_DHT_PROVIDER)},
            {K::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER, "", "", false, false, true}},
        {"a FIXED first plug-in is chosen", {plugin("p1", FIXED)},
            {K::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER, "p1", "", false, false, true}},
        {"an AUTOMATIC first plug-in hides a later FIXED one", {builtin("e"), plugin("", AUTO), plugin("p2", FIXED)},
            {K::SPEECH_BACKEND_KIND_NODE_BUILTIN, "", "", false, false, true}},
        {"cloud switches come from the first enabled cloud entry", {cloud("c", true, true), cloud("d", false, false)},
            {K::SPEECH_BACKEND_KIND_CLOUD_PROVIDER, "", "c", true, true, true}},
    };
    for (const auto& c : cases) {
        const auto choice = readSpeechRoutingChoice(policyWith(sp::SPEECH_CAPABILITY_TTS, c.entries));
        EXPECT_EQ(choice.tts, c.expected) << c.name;
        // The policy has a rule for TTS only, so ASR must come out as a default choice, with
        // nothing leaking over from TTS.
        EXPECT_EQ(choice.asr, SpeechCapabilityChoice{}) << c.name;
    }
}

TEST(SpeechRoutingRead, PermissionProfileStartsFromTheLoadedBuiltInOne)
{
    // A policy with no profile at all starts from the autonomous one, and so does a configured
    // profile, which is not a built-in one.
    sp::SpeechRoutingPolicy none;
    EXPECT_EQ(initialPermissionProfile(none), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS);
    sp::SpeechRoutingPolicy configured;
    configured.mutable_permission_profile()->set_configured_profile_id("mine");
    EXPECT_EQ(initialPermissionProfile(configured), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS);
    sp::SpeechRoutingPolicy restricted;
    restricted.mutable_permission_profile()->set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED);
    EXPECT_EQ(initialPermissionProfile(restricted), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED);
    sp::SpeechRoutingPolicy unspecified;
    // A built-in profile is present here, only with the unspecified value. That gives the standard
    // profile, unlike a policy that has none.
    unspecified.mutable_permission_profile()->set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_UNSPECIFIED);
    EXPECT_EQ(initialPermissionProfile(unspecified), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
}

// Reduces a rule to its backend kinds in order, so that order and count are checked in one
// comparison.
std::vector<sp::SpeechBackendKind> kinds(const sp::SpeechCapabilityRoutingPolicy& rule)
{
    std::vector<sp::SpeechBackendKind> out;
    for (const auto& e : rule.ordered_backends()) {
        out.push_back(e.provider().backend_kind());
    }
    return out;
}

TEST(SpeechRoutingWrite, PutCarriesAsrThenTtsWithThePreferredKindFirst)
{
    // Holds more than the request may keep: a second built-in engine, an OS entry and a KWS rule.
    // None of the three is expected in the result.
    auto loaded = policyWith(sp::SPEECH_CAPABILITY_ASR, {builtin("a"), builtin("b"), entry(sp::SPEECH_BACKEND_KIND_OS_NATIVE)});
    auto* kws = loaded.add_capabilities();
    kws->set_capability(sp::SPEECH_CAPABILITY_KWS);

    SpeechRoutingChoice choice;
    choice.asr.preferredKind = sp::SPEECH_BACKEND_KIND_LAN_PROVIDER;
    // This id is not among the installed ASR plug-ins passed below, while "voice" is among those
    // for TTS. The two capabilities so cover both outcomes.
    choice.asr.pluginId = "gone";
    choice.asr.lanAllowDataToLeaveDevice = false;
    choice.tts.preferredKind = sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER;
    choice.tts.pluginId = "voice";
    choice.tts.cloudProviderId = "cloud-1";
    choice.tts.cloudAllowPaidUsage = true;
    choice.permissionProfile = llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED;

    // The third argument lists the installed plug-in ids, first for ASR and then for TTS.
    const auto put = buildSpeechRoutingPut(loaded, choice, {{"asr-1"}, {"voice", "other"}}, "req-1");
    EXPECT_EQ(put.request_id(), "req-1");
    // The version of the loaded policy, passed on unchanged, so the request says which version the
    // edit was based on.
    EXPECT_EQ(put.expected_version(), 4u);
    EXPECT_EQ(put.permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED);
    // Two, although the loaded policy also has a KWS rule: the request carries ASR and TTS only.
    // ASSERT stops the test before the indexing below could go out of range.
    ASSERT_EQ(put.capabilities_size(), 2);

    const auto& asr = put.capabilities(0);
    EXPECT_EQ(asr.capability(), sp::SPEECH_CAPABILITY_ASR);
    EXPECT_EQ(asr.mode(), sp::SPEECH_ROUTING_MODE_AUTOMATIC);
    using K = sp::SpeechBackendKind;
    // LAN leads because it is preferred. No cloud entry appears, since the ASR choice has no cloud
    // provider id.
    EXPECT_EQ(kinds(asr), (std::vector<K>{K::SPEECH_BACKEND_KIND_LAN_PROVIDER, K::SPEECH_BACKEND_KIND_NODE_BUILTIN,
                              K::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER}));
    EXPECT_FALSE(asr.ordered_backends(0).allow_data_to_leave_device());
    EXPECT_EQ(asr.ordered_backends(0).provider().lan().selection_mode(), sp::SPEECH_PROVIDER_SELECTION_MODE_AUTOMATIC);
    EXPECT_EQ(asr.ordered_backends(1).provider().node_builtin().engine_id(), "a");   // the first one, unchanged
    const auto& asrPlugin = asr.ordered_backends(2);
    // A chosen plug-in that is not installed does not switch the entry off. It falls back to
    // automatic selection with an empty id, as another plug-in, "asr-1", is there to be used.
    EXPECT_TRUE(asrPlugin.enabled());
    EXPECT_EQ(asrPlugin.provider().plugin().plugin_id(), "");   // the chosen one is not installed
    EXPECT_EQ(asrPlugin.provider().plugin().selection_mode(), sp::SPEECH_PROVIDER_SELECTION_MODE_AUTOMATIC);

    const auto& tts = put.capabilities(1);
    EXPECT_EQ(tts.capability(), sp::SPEECH_CAPABILITY_TTS);
    // No built-in entry here: the loaded policy has no TTS rule to take one from.
    EXPECT_EQ(kinds(tts), (std::vector<K>{K::SPEECH_BACKEND_KIND_CLOUD_PROVIDER, K::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER,
                              K::SPEECH_BACKEND_KIND_LAN_PROVIDER}));
    const auto& ttsCloud = tts.ordered_backends(0);
    EXPECT_EQ(ttsCloud.provider().cloud().ai_provider_id(), "cloud-1");
    // The choice allowed paid usage but left the cloud data switch at its default, so one
    // permission must not bring the other with it.
    EXPECT_FALSE(ttsCloud.allow_data_to_leave_device());
    EXPECT_TRUE(ttsCloud.allow_paid_usage());
    const auto& ttsPlugin = tts.ordered_backends(1).provider().plugin();
    EXPECT_EQ(ttsPlugin.plugin_id(), "voice");
    EXPECT_EQ(ttsPlugin.selection_mode(), sp::SPEECH_PROVIDER_SELECTION_MODE_FIXED);
    EXPECT_TRUE(ttsPlugin.instance_id().empty());
    // The LAN switch was left alone for TTS, and its default is true.
    EXPECT_TRUE(tts.ordered_backends(2).allow_data_to_leave_device());
}

TEST(SpeechRoutingWrite, WithoutInstalledPluginsThePluginEntryIsDisabledAndNoCloudIsWritten)
{
    SpeechRoutingChoice choice;
    choice.asr.preferredKind = sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER;
    choice.permissionProfile = llm::AGENT_BUILT_IN_PERMISSION_PROFILE_UNSPECIFIED;
    sp::SpeechRoutingPolicy loaded;
    loaded.mutable_permission_profile()->set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    // With no installed plug-ins, the preferred plug-in entry is still written first, but disabled
    // and with both permissions off. The loaded policy has no rules and the choice no cloud id, so
    // neither a built-in nor a cloud entry is added and two entries remain.
    const auto put = buildSpeechRoutingPut(loaded, choice, {}, "r");
    const auto& asr = put.capabilities(0);
    ASSERT_EQ(asr.ordered_backends_size(), 2);
    EXPECT_FALSE(asr.ordered_backends(0).enabled());
    EXPECT_FALSE(asr.ordered_backends(0).allow_data_to_leave_device());
    EXPECT_FALSE(asr.ordered_backends(0).allow_paid_usage());
    // The choice leaves the profile unspecified; the request then carries the standard one, which
    // is also the loaded policy's.
    EXPECT_EQ(put.permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
}

TEST(SpeechPolicyReference, UsableOnlyWithIdVersionAndHexDigest)
{
    // A SHA-256 digest is 32 bytes, so it takes 64 hex digits. The table tries one digit fewer,
    // one more and one that is not hex. Upper case is allowed, and so is white space around the
    // digits.
    const std::string digest64(64, 'A');
    struct Case {
        const char* name;
        std::string id;
        std::uint64_t version;
        std::string digest;
        bool usable;
    } cases[] = {
        {"upper-case digest", "p", 1, digest64, true},
        {"digest with surrounding spaces", "p", 1, "  " + std::string(64, 'f') + "\n", true},
        {"63 digits", "p", 1, std::string(63, 'a'), false},
        {"65 digits", "p", 1, std::string(65, 'a'), false},
        {"non-hex digit", "p", 1, std::string(63, 'a') + "g", false},
        {"blank id", "  ", 1, digest64, false},
        {"version 0", "p", 0, digest64, false},
    };
    for (const auto& c : cases) {
        sp::SpeechRoutingPolicy policy;
        policy.set_policy_id(c.id);
        policy.set_version(c.version);
        policy.set_policy_digest_sha256(c.digest);
        if (c.usable) {
            const auto reference = speechPolicyReference(policy);
            // Each pair of hex digits becomes one byte, so 64 digits give 32.
            EXPECT_EQ(reference.digest.size(), 32u) << c.name;
            EXPECT_EQ(reference.version, c.version) << c.name;
        } else {
            EXPECT_THROW(speechPolicyReference(policy), SpeechProtocolError) << c.name;
        }
    }
    sp::SpeechRoutingPolicy policy;
    policy.set_policy_id("p");
    policy.set_version(2);
    // Four digits plus 60 zeros make the required 64.
    policy.set_policy_digest_sha256("00ff" + std::string(60, '0'));
    // The digest is raw bytes and not text: "00ff" becomes the bytes 0x00 and 0xff, in that order.
    // The length of 2 must be given, because a string built from the literal alone would end at
    // the leading zero byte and be empty.
    EXPECT_EQ(speechPolicyReference(policy).digest.substr(0, 2), std::string("\x00\xff", 2));
}

} // namespace
} // namespace tolvane
