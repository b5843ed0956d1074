// The speech routing edit: which preferred kind is shown and saved, the order and shape of the
// saved backends, and which permission profile a save sends.

#include "features/settings/speech_routing/speech_routing_capability_card.h"
#include "features/settings/speech_routing/speech_routing_edit.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;
namespace llm = brivanta::facade::llm;

// Only the kind and the enabled flag are set. A cloud entry from here names no provider until the
// test adds one.
sp::SpeechBackendPolicy backend(sp::SpeechBackendKind kind, bool enabled = true)
{
    sp::SpeechBackendPolicy entry;
    entry.set_enabled(enabled);
    entry.mutable_provider()->set_backend_kind(kind);
    return entry;
}

// The policy has one ASR rule, even when the list is empty, and no TTS rule or permission profile.
// Tests use it as the case of a capability or a profile that was not configured.
sp::SpeechRoutingPolicy policyWith(std::vector<sp::SpeechBackendPolicy> asr, std::uint64_t version = 7)
{
    sp::SpeechRoutingPolicy policy;
    policy.set_version(version);
    auto* rule = policy.add_capabilities();
    rule->set_capability(sp::SPEECH_CAPABILITY_ASR);
    for (auto& entry : asr) {
        *rule->add_ordered_backends() = entry;
    }
    return policy;
}

// The id doubles as the name. Capabilities and the active flag are what the preferred-kind cases
// vary, since both decide whether a cloud provider counts as offered.
ProviderDetail provider(const char* id, QList<ProviderCapability> capabilities, bool active = true)
{
    ProviderDetail detail;
    detail.providerId = QString::fromLatin1(id);
    detail.name = QString::fromLatin1(id);
    detail.capabilities = capabilities;
    detail.isActive = active;
    return detail;
}

// Reduces a rule to its sequence of kinds, so that a test can compare the whole order, and the
// absence of a kind, in one expectation.
std::vector<sp::SpeechBackendKind> kinds(const sp::SpeechCapabilityRoutingPolicy& rule)
{
    std::vector<sp::SpeechBackendKind> out;
    for (const auto& entry : rule.ordered_backends()) {
        out.push_back(entry.provider().backend_kind());
    }
    return out;
}

const auto NODE = sp::SPEECH_BACKEND_KIND_NODE_BUILTIN;
const auto PLUGIN = sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER;
const auto LAN = sp::SPEECH_BACKEND_KIND_LAN_PROVIDER;
const auto CLOUD = sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER;

// The first enabled backend decides the kind. When that is a plug-in and none is offered, the
// choice falls to the built-in backend if loaded, then to an active cloud provider with the same
// capability, then to LAN. With no enabled backend at all the plug-in kind stays, even though none
// is offered.
TEST(SpeechRoutingEdit, PreferredKindShownAndSaved)
{
    const QList<SpeechPluginOption> onePlugin{{"asr-a", "A"}};
    const struct {
        const char* name;
        std::vector<sp::SpeechBackendPolicy> loaded;
        QList<ProviderDetail> providers;
        QList<SpeechPluginOption> plugins;
        sp::SpeechBackendKind shown;
    } cases[] = {
        {"nothing loaded: plug-in even without one", {}, {}, {}, PLUGIN},
        {"all disabled: plug-in", {backend(LAN, false)}, {}, {}, PLUGIN},
        {"OS-native first counts as plug-in", {backend(sp::SPEECH_BACKEND_KIND_OS_NATIVE), backend(LAN)}, {}, onePlugin, PLUGIN},
        {"plug-in without one, built-in loaded", {backend(PLUGIN), backend(NODE)}, {}, {}, NODE},
        {"plug-in without one, cloud offered", {backend(PLUGIN)}, {provider("p", {ProviderCapability::speechToText})}, {}, CLOUD},
        {"plug-in without one, cloud of another capability", {backend(PLUGIN)},
            {provider("p", {ProviderCapability::textToSpeech})}, {}, LAN},
        {"plug-in without one, inactive cloud", {backend(PLUGIN)},
            {provider("p", {ProviderCapability::speechToText}, false)}, {}, LAN},
        {"LAN stays LAN", {backend(LAN)}, {}, {}, LAN},
    };
    // One policy is loaded for each row, so no row sees the edits of another.
    for (const auto& c : cases) {
        const auto edit = SpeechRoutingEdit::loaded(policyWith(c.loaded), c.providers, c.plugins, {});
        EXPECT_EQ(edit.effectivePreferred(sp::SPEECH_CAPABILITY_ASR), c.shown) << c.name;
        const auto saved = edit.capabilitiesToSave();
        // Both capabilities are saved although the policy has only an ASR rule. The assertion ends
        // the test on a wrong size, before the indexing below could run past the vector.
        ASSERT_EQ(saved.size(), 2u) << c.name;
        EXPECT_EQ(saved[0].capability(), sp::SPEECH_CAPABILITY_ASR);
        EXPECT_EQ(saved[1].capability(), sp::SPEECH_CAPABILITY_TTS);
        EXPECT_EQ(saved[0].mode(), sp::SPEECH_ROUTING_MODE_AUTOMATIC);
        EXPECT_EQ(saved[1].mode(), sp::SPEECH_ROUTING_MODE_AUTOMATIC);
        // A cloud backend is saved only with a provider id, and the cloud row loads a policy that
        // names none, so the first saved backend is compared for the other kinds only.
        if (c.shown != CLOUD) {
            EXPECT_EQ(saved[0].ordered_backends(0).provider().backend_kind(), c.shown) << c.name;
        }
    }
}

TEST(SpeechRoutingEdit, SavedOrderPutsThePreferredKindFirst)
{
    // The cloud backend needs a provider id to take part in the saved order. Together with the
    // loaded built-in backend and one offered plug-in, this makes all four kinds available.
    sp::SpeechBackendPolicy cloud = backend(CLOUD);
    cloud.mutable_provider()->mutable_cloud()->set_ai_provider_id("cloud-1");
    auto edit = SpeechRoutingEdit::loaded(policyWith({backend(NODE), cloud}), {}, {{"asr-a", "A"}}, {});
    // The preferred kind moves to the front and the others keep the order built-in, plug-in, LAN,
    // cloud. With LAN preferred, taking it out of that order leaves NODE, PLUGIN, CLOUD behind it.
    // LAN appears although the policy did not load it.
    const struct {
        sp::SpeechBackendKind preferred;
        std::vector<sp::SpeechBackendKind> order;
    } cases[] = {
        {LAN, {LAN, NODE, PLUGIN, CLOUD}},
        {PLUGIN, {PLUGIN, NODE, LAN, CLOUD}},
        {NODE, {NODE, PLUGIN, LAN, CLOUD}},
        {CLOUD, {CLOUD, NODE, PLUGIN, LAN}},
    };
    // The same edit is changed row after row, and the last row leaves cloud preferred, which the
    // check after the loop relies on.
    for (const auto& c : cases) {
        edit.choice.asr.preferredKind = c.preferred;
        EXPECT_EQ(kinds(edit.capabilitiesToSave()[0]), c.order) << c.preferred;
    }
    // Cloud preferred without a provider: no cloud backend, the plain order.
    edit.choice.asr.cloudProviderId.clear();
    // Without the id the cloud entry drops out, both from the front and from the end, and the
    // remaining three keep their usual order.
    EXPECT_EQ(kinds(edit.capabilitiesToSave()[0]), (std::vector{NODE, PLUGIN, LAN}));
}

TEST(SpeechRoutingEdit, BackendsCarryTheChosenPermissionsAndPlugin)
{
    // Only LAN is loaded, so neither a built-in backend nor a cloud one is expected in the saved
    // list, just LAN and the offered plug-in.
    auto edit = SpeechRoutingEdit::loaded(policyWith({backend(LAN)}), {}, {{"asr-a", "A"}}, {});
    edit.choice.asr.lanAllowDataToLeaveDevice = false;
    edit.choice.asr.pluginId = "gone";
    // The rule is copied out of the returned list, so the later edits do not change what is
    // checked here.
    const auto asr = edit.capabilitiesToSave()[0];
    ASSERT_EQ(kinds(asr), (std::vector{LAN, PLUGIN}));
    // LAN switched off is sent enabled, without leave-device permission.
    EXPECT_TRUE(asr.ordered_backends(0).enabled());
    EXPECT_FALSE(asr.ordered_backends(0).allow_data_to_leave_device());
    // A fixed plug-in that is no longer offered becomes an automatic one with no id.
    EXPECT_EQ(asr.ordered_backends(1).provider().plugin().selection_mode(), sp::SPEECH_PROVIDER_SELECTION_MODE_AUTOMATIC);
    EXPECT_EQ(asr.ordered_backends(1).provider().plugin().plugin_id(), "");
    EXPECT_TRUE(asr.ordered_backends(1).enabled());
    // Without plug-ins the TTS plug-in backend is disabled.
    EXPECT_FALSE(edit.capabilitiesToSave()[1].ordered_backends(0).enabled());

    edit.choice.asr.pluginId = "asr-a";
    // The list is built again after the edit, since the copy above still holds the automatic
    // selection. The plug-in message is copied before the temporary list ends.
    const auto fixed = edit.capabilitiesToSave()[0].ordered_backends(1).provider().plugin();
    EXPECT_EQ(fixed.selection_mode(), sp::SPEECH_PROVIDER_SELECTION_MODE_FIXED);
    EXPECT_EQ(fixed.plugin_id(), "asr-a");
}

TEST(SpeechRoutingEdit, AConfiguredProfileIsSentBackUnlessTheUserPicksAnother)
{
    auto configured = policyWith({});
    configured.mutable_permission_profile()->set_configured_profile_id("team-profile");
    auto edit = SpeechRoutingEdit::loaded(configured, {}, {}, {});
    ASSERT_TRUE(edit.hasConfiguredProfile());
    EXPECT_EQ(edit.policyToSave().permission_profile().configured_profile_id(), "team-profile");
    // The loaded choice is replaced and profileChosen is set with it; before this, the save above
    // returned the configured id untouched.
    edit.choice.permissionProfile = llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED;
    edit.profileChosen = true;
    EXPECT_EQ(edit.policyToSave().permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED);

    // No profile: autonomous; an unspecified built-in one: standard.
    EXPECT_EQ(SpeechRoutingEdit::loaded(policyWith({}), {}, {}, {}).policyToSave().permission_profile().built_in(),
        llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS);
    // Setting the built-in field makes the profile message present but unspecified, which is a
    // different case from a policy with no profile message: standard here, autonomous there.
    auto unspecified = policyWith({});
    unspecified.mutable_permission_profile()->set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_UNSPECIFIED);
    EXPECT_EQ(SpeechRoutingEdit::loaded(unspecified, {}, {}, {}).policyToSave().permission_profile().built_in(),
        llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
}

TEST(SpeechRoutingCapabilityCard, FallbackChipsFollowThePreferredKind)
{
    // Plug-in and LAN are listed in every row, the built-in kind only when the node has one, and
    // cloud when a provider id is set or cloud is preferred. The first row gives the same order as
    // a save with the built-in kind preferred.
    const struct {
        bool builtin;
        const char* cloud;
        sp::SpeechBackendKind preferred;
        std::vector<sp::SpeechBackendKind> chips;
    } cases[] = {
        {true, "c", NODE, {NODE, PLUGIN, LAN, CLOUD}},
        {false, "", LAN, {LAN, PLUGIN}},
        // Cloud preferred without a provider still leads the chips.
        {false, "", CLOUD, {CLOUD, PLUGIN, LAN}},
    };
    // The order comes from the config alone, so no card widget is built. Unlike the saved list,
    // the chips keep a preferred cloud that has no provider.
    for (const auto& c : cases) {
        SpeechRoutingCapabilityCard::Config config;
        config.hasNodeBuiltin = c.builtin;
        config.cloudProviderId = QString::fromLatin1(c.cloud);
        config.preferred = c.preferred;
        EXPECT_EQ(SpeechRoutingCapabilityCard::fallbackOrder(config), c.chips);
    }
}

} // namespace
} // namespace tolvane
