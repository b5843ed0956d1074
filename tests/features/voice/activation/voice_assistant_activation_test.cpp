/*
 * Tests how the voice assistant's switches are loaded and changed, running the activation
 * controller over the gRPC settings gateway against a fake speech agent. Each test queues the
 * agent's replies before the call that will use them, then checks the controller's state and the
 * requests the agent recorded. A reply counts only if its profile, generation and revision fit
 * what the controller holds. After a refused reply the assistant shows as off and the phase is
 * unavailable.
 */
#include "features/voice/state/activation/voice_assistant_activation_controller.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_speech/fake_speech_agent.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;
using Phase = VoiceAssistantActivationPhase;

const ProfileIdentityScope kScope{QStringLiteral("p-1"), 4};

// The default profile and generation repeat kScope, so a plain reply is accepted. Change the two
// together, or replies meant to load will be refused.
UnaryReply<sp::VoiceAssistantSettingsResponse> settingsReply(bool enabled, bool wake, std::uint64_t revision,
    const char* profile = "p-1", std::uint64_t generation = 4)
{
    sp::VoiceAssistantSettingsResponse response;
    response.set_success(true);
    auto* settings = response.mutable_settings();
    settings->mutable_authority()->set_profile_id(profile);
    settings->mutable_authority()->set_generation(generation);
    settings->set_enabled(enabled);
    settings->set_wake_enabled(wake);
    settings->set_revision(revision);
    return UnaryReply<sp::VoiceAssistantSettingsResponse>::success(response);
}

// Runs the task to its end and turns a thrown error into its text; an empty string means that it
// finished without one. The flag is only ever set to true, so the caller must start it at false.
QString failureOf(QCoro::Task<void> task, bool* ttsUnavailable = nullptr)
{
    try {
        tolvane::testing::waitForTask(std::move(task));
    } catch (const VoiceAssistantTtsUnavailable& refusal) {
        if (ttsUnavailable) {
            *ttsUnavailable = true;
        }
        return refusal.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

class VoiceAssistantActivationTest : public ::testing::Test {
protected:
    // Waits for the first load to finish, so with a scope a Get reply has to be queued beforehand.
    // Without a scope the phase stays at loading, and the second half of the condition ends the
    // wait at once.
    std::unique_ptr<VoiceAssistantActivationController> make(std::optional<ProfileIdentityScope> scope = kScope)
    {
        VoiceAssistantActivationDependencies deps;
        deps.gateway = gateway;
        deps.currentScope = [scope] { return scope; };
        // The count is raised before use, so the first id is request-1. The change test finds that
        // id on its first update, which shows that loading takes none.
        deps.requestIds = [this] { return "request-" + std::to_string(++requests); };
        auto activation = std::make_unique<VoiceAssistantActivationController>(std::move(deps), scope);
        EXPECT_TRUE(pumpUntil([&] { return activation->state().phase != Phase::loading || !scope; }));
        return activation;
    }

    // Declared ahead of the gateway, whose initialiser reads the agent's channels; members are
    // built in this order and destroyed in reverse.
    FakeSpeechAgent agent;
    std::shared_ptr<VoiceAssistantSettingsGateway> gateway = std::make_shared<VoiceAssistantSettingsGrpcGateway>(agent.channels);
    int requests = 0;
};

TEST_F(VoiceAssistantActivationTest, LoadsTheProfilesSwitchesAndRefusesAnotherProfilesAnswer)
{
    EXPECT_EQ(make(std::nullopt)->state(), VoiceAssistantActivationState{}) << "no profile: loading, nothing asked";
    EXPECT_EQ(agent.assistantSettings.GetVoiceAssistantSettingsRequests.size(), 0u);

    agent.assistantSettings.GetVoiceAssistantSettingsReplies.push(settingsReply(true, false, 3));
    auto activation = make();
    EXPECT_EQ(agent.assistantSettings.GetVoiceAssistantSettingsRequests.last()->expected_profile_generation(), 4u);
    EXPECT_EQ(activation->state().phase, Phase::ready);
    EXPECT_TRUE(activation->state().enabled);
    EXPECT_EQ(activation->state().revision, 3u);

    // Each reply differs from an acceptable one in a single respect: profile p-2, generation 5
    // against 4, or revision 0. All say enabled, so a state that stays off proves the refused
    // reply was not applied.
    struct Case {
        const char* name;
        UnaryReply<sp::VoiceAssistantSettingsResponse> reply;
    } refused[] = {
        {"another profile", settingsReply(true, true, 3, "p-2")},
        {"another generation", settingsReply(true, true, 3, "p-1", 5)},
        {"no revision", settingsReply(true, true, 0)},
    };
    for (auto& c : refused) {
        agent.assistantSettings.GetVoiceAssistantSettingsReplies.push(c.reply);
        auto other = make();
        EXPECT_EQ(other->state().phase, Phase::unavailable) << c.name;
        EXPECT_FALSE(other->state().enabled) << c.name;
        EXPECT_TRUE(other->state().error) << c.name;
    }
}

TEST_F(VoiceAssistantActivationTest, ChangesAreACompareAndSetThatTurnsOffAtOnceAndOnOnlyWhenConfirmed)
{
    agent.assistantSettings.GetVoiceAssistantSettingsReplies.push(settingsReply(true, true, 3));
    auto activation = make();

    agent.assistantSettings.UpdateVoiceAssistantSettingsReplies.push(settingsReply(false, true, 4));
    // The task runs up to its first suspension as soon as it is called, so the saving phase and
    // the early off can be checked before anything waits for the reply.
    auto turningOff = activation->setEnabled(false);
    EXPECT_EQ(activation->state().phase, Phase::saving);
    EXPECT_FALSE(activation->state().enabled) << "off shows before the node agent answers";
    tolvane::testing::waitForTask(std::move(turningOff));
    const auto sent = *agent.assistantSettings.UpdateVoiceAssistantSettingsRequests.last();
    EXPECT_EQ(sent.expected_revision(), 3u);
    EXPECT_EQ(sent.expected_profile_generation(), 4u);
    EXPECT_EQ(sent.request_id(), "request-1");
    EXPECT_FALSE(sent.enabled());
    // The request carries both switches, so the one not being changed goes out with its loaded
    // value.
    EXPECT_TRUE(sent.wake_enabled());
    EXPECT_EQ(activation->state().phase, Phase::ready);
    EXPECT_EQ(activation->state().revision, 4u);

    agent.assistantSettings.UpdateVoiceAssistantSettingsReplies.push(settingsReply(true, true, 5));
    auto turningOn = activation->setEnabled(true);
    EXPECT_FALSE(activation->state().enabled) << "on waits for the node agent";
    tolvane::testing::waitForTask(std::move(turningOn));
    EXPECT_TRUE(activation->state().enabled);
    // The first update was sent against revision 3 and its reply brought 4, so the next one has to
    // expect 4.
    EXPECT_EQ(agent.assistantSettings.UpdateVoiceAssistantSettingsRequests.last()->expected_revision(), 4u);
}

TEST_F(VoiceAssistantActivationTest, RefusedChangesLeaveTheAssistantOffAndTellTheCaller)
{
    // This refusal travels in the body of a call that itself succeeds, unlike a transport error.
    sp::VoiceAssistantSettingsResponse noTts;
    noTts.set_success(false);
    noTts.set_failure_code(sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_TTS_UNAVAILABLE);
    struct Case {
        const char* name;
        UnaryReply<sp::VoiceAssistantSettingsResponse> reply;
        QString failure;
        bool tts;
    } cases[] = {
        {"another value", settingsReply(true, false, 4), QStringLiteral("Node 返回的语音助手设置与请求不一致"), false},
        {"a stale revision", settingsReply(true, true, 2), QStringLiteral("Node 返回了过期的语音助手设置"), false},
        {"no read-out", UnaryReply<sp::VoiceAssistantSettingsResponse>::success(noTts),
            QStringLiteral("回答播报尚未就绪，请安装或启用本机播报模型后重试"), true},
    };
    for (auto& c : cases) {
        agent.assistantSettings.GetVoiceAssistantSettingsReplies.push(settingsReply(false, true, 3));
        auto activation = make();
        agent.assistantSettings.UpdateVoiceAssistantSettingsReplies.push(c.reply);
        bool tts = false;
        EXPECT_EQ(failureOf(activation->setEnabled(true), &tts), c.failure) << c.name;
        EXPECT_EQ(tts, c.tts) << c.name;
        EXPECT_EQ(activation->state().phase, Phase::unavailable) << c.name;
        EXPECT_FALSE(activation->state().enabled) << c.name;
        // Wake keeps its loaded value, even in the first case, whose reply said off.
        EXPECT_TRUE(activation->state().wakeEnabled) << c.name;
        EXPECT_TRUE(activation->state().error) << c.name;
        EXPECT_FALSE(failureOf(activation->setWakeEnabled(false)).isEmpty()) << c.name << ": no change until reloaded";
    }
}

TEST_F(VoiceAssistantActivationTest, NothingChangesBeforeTheSettingsAreLoaded)
{
    // Holds back the load's reply so that the phase is still loading when the change is tried.
    // make() would not do here, because it waits for loading to end.
    auto gate = std::make_shared<ReplyGate>();
    agent.assistantSettings.GetVoiceAssistantSettingsReplies.push(
        UnaryReply<sp::VoiceAssistantSettingsResponse>::failure(grpc::Status::OK, gate));
    VoiceAssistantActivationDependencies deps;
    deps.gateway = gateway;
    deps.currentScope = [] { return std::optional<ProfileIdentityScope>(kScope); };
    deps.requestIds = [] { return std::string("r"); };
    VoiceAssistantActivationController activation(std::move(deps), kScope);
    EXPECT_EQ(failureOf(activation.setEnabled(true)), QStringLiteral("语音助手设置尚不可用"));
    EXPECT_EQ(agent.assistantSettings.UpdateVoiceAssistantSettingsRequests.size(), 0u);
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return activation.state().phase != Phase::loading; }));
}

} // namespace
} // namespace tolvane::test
