// The wake listener exactly as the app wires it (wrapInGlobalSpeechWakeListener), in a provider
// scope whose services talk to one fake node agent: the sign-in, the data root and the assistant's
// switches decide when the wake word is listened for; a detection opens the voice-interaction
// project on its voice thread and binds an assistant conversation there; a space switch ends that
// conversation and signing out stops listening.

#include "assistant_node_agent.h"

#include "wiring/global_speech_wake_wiring.h"
#include "wiring/voice_turn_provider.h"

#include "features/voice/state/activation/voice_assistant_activation_provider.h"
#include "features/voice/state/cloud/voice_llm_resolver.h"
#include "features/voice/state/voice_providers.h"
#include "features/voice/presentation/wake/global_speech_wake_listener.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/persistence/memory_preference_store.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "features/voice/domain/audio_endpoint_records.h"

#include "testing/fake_clock/fake_clock.h"

#include <QCoreApplication>
#include <QLabel>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

const CapabilityRoutingScope kNextSpace{QStringLiteral("profile-1"), 3, QStringLiteral("space-2"), 1};

AuthStatus signedIn()
{
    AuthStatus status;
    status.isLoggedIn = true;
    status.userId = QStringLiteral("user-1");
    status.activeProfileId = QStringLiteral("profile-1");
    status.profileRuntimeState = ProfileRuntimeState::ready;
    status.profileGeneration = 3;
    return status;
}

UnaryReply<sp::VoiceAssistantSettingsResponse> assistantOn()
{
    sp::VoiceAssistantSettingsResponse response;
    response.set_success(true);
    auto* settings = response.mutable_settings();
    settings->mutable_authority()->set_profile_id("profile-1");
    settings->mutable_authority()->set_generation(3);
    settings->set_enabled(true);
    settings->set_wake_enabled(true);
    settings->set_revision(1);
    return UnaryReply<sp::VoiceAssistantSettingsResponse>::success(response);
}

// The app's scope with its process-wide services replaced by ones on the fake node agent; the
// assistant's switches, the sign-in, the data root, the chat's project and its list, the resolver
// of the voice project, the router and the feedback are the app's own providers.
struct WakeWiringRig : AssistantNodeAgent {
    // `perScope`: speech input and the turn controller are made anew for every routing scope, as
    // the app's are.
    explicit WakeWiringRig(bool wakeWordHeard = true, bool perScope = true)
        : AssistantNodeAgent(wakeWordHeard), perScope(perScope)
    {
        preferences.setBool(PreferencesAudioConsentStore::key(AudioConsentFeature::voice), true);
        assistantSettings.GetVoiceAssistantSettingsReplies.push(assistantOn());
        followCurrentProject(current());
        container.read(authStatusProvider).set(AuthStatus{});
        container.read(storageSetupReadyProvider).set(false);
        listener.reset(static_cast<GlobalSpeechWakeListener*>(
            wrapInGlobalSpeechWakeListener(new QLabel(QStringLiteral("routed")), container)));
    }

    ~WakeWiringRig()
    {
        // A pass or a start still on its way would outlive the voice session it waits for.
        settle();
        std::shared_ptr<VoiceTurnController> turns = container.read(voiceTurnProvider);
        std::shared_ptr<SpeechInputController> speech = container.read(speechInputProvider);
        listener.reset();
        testing::waitForTask(turns->end());
        testing::waitForTask(speech->stop(true, true));
    }

    std::vector<Override> overrides()
    {
        std::vector<Override> all = gatewayOverrides();
        // The session's scope while a profile is signed in, as the app derives it.
        all.push_back(capabilityRoutingScopeProvider.overrideWith(
            [this](Ref& ref) { return ref.watch(profileIdentityScopeProvider) ? voice.scope : std::nullopt; }));
        all.push_back(audioConsentProvider.overrideWithValue(consent));
        // The rig owns the session controller; the scope only borrows it.
        all.push_back(voiceSessionProvider.overrideWithValue(
            std::shared_ptr<VoiceSessionController>(std::shared_ptr<void>(), voice.voice.get())));
        // As the app's: made for the routing scope in force, and made anew with the next one.
        all.push_back(speechInputProvider.overrideWith([this](Ref& ref) {
            std::function<std::optional<CapabilityRoutingScope>()> inForce;
            if (perScope) {
                inForce = [scope = ref.read(capabilityRoutingScopeProvider)] { return scope; };
            }
            auto speech = makeSpeech(ref.read(currentProjectProvider),
                [this] { return container.read(profileIdentityScopeProvider); }, std::move(inForce));
            ref.onDispose([speech] { speech->dispose(); });
            return speech;
        }));
        all.push_back(voiceTurnProvider.overrideWith([this](Ref& ref) {
            if (perScope) {
                ref.read(capabilityRoutingScopeProvider);
            }
            auto turns = makeTurns(ref.read(currentProjectProvider));
            ref.onDispose([turns] { turns->dispose(); });
            return turns;
        }));
        all.push_back(voiceAssistantSettingsGatewayProvider.overrideWithValue(
            std::shared_ptr<VoiceAssistantSettingsGateway>(std::make_shared<VoiceAssistantSettingsGrpcGateway>(voice.channels))));
        all.push_back(voiceLLMResolverProvider.overrideWithValue(
            [](CapabilityRoutingScope, QString) -> QCoro::Task<RoutingTarget> {
                co_return RoutingTarget{brivanta::client::common::WORKER_TYPE_LLM, QStringLiteral("voice-llm"),
                    QStringLiteral("voice-model")};
            }));
        return all;
    }

    CurrentProjectNotifier& current() { return container.read(currentProjectProvider); }
    VoiceTurnController& turns() { return *container.read(voiceTurnProvider); }
    SpeechInputController& speech() { return *container.read(speechInputProvider); }
    std::size_t wakeSessions() { return kws.StartWakeWordSessionRequests.size(); }

    void signIn()
    {
        container.read(authStatusProvider).set(signedIn());
        EXPECT_TRUE(pumpUntil([&] {
            return container.read(voiceAssistantActivationProvider).state().phase == VoiceAssistantActivationPhase::ready;
        }));
    }
    void readyDataRoot() { container.read(storageSetupReadyProvider).set(true); }

    // Until no pass or wake handling runs and none is queued.
    void settle()
    {
        for (int round = 0; round < 2; ++round) {
            QCoreApplication::processEvents();
            EXPECT_TRUE(pumpUntil([&] { return !listener->sync().syncing() && !listener->wakeStart().handling(); }));
        }
    }

    bool perScope;
    MemoryPreferenceStore preferences;
    std::shared_ptr<AudioConsentService> consent = std::make_shared<AudioConsentService>(
        PreferencesAudioConsentStore([this]() -> PreferenceStore& { return preferences; }));
    ProviderContainer container{overrides()};
    std::unique_ptr<GlobalSpeechWakeListener> listener;
};

TEST(GlobalSpeechWakeWiringTest, WakeListeningStartsOnlyOnceSignedInWithTheDataRootReady)
{
    struct Case {
        const char* name;
        bool signInFirst;
    } cases[] = {{"signed in, then the data root ready", true}, {"data root ready, then signed in", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WakeWiringRig rig(false);
        if (c.signInFirst) {
            rig.signIn();
        } else {
            rig.readyDataRoot();
        }
        rig.settle();
        EXPECT_EQ(rig.voice.node.creates.size(), 0u) << "no voice session before both hold";
        EXPECT_EQ(rig.wakeSessions(), 0u);

        if (c.signInFirst) {
            rig.readyDataRoot();
        } else {
            rig.signIn();
        }
        ASSERT_TRUE(pumpUntil([&] { return rig.wakeSessions() == 1; }));
        ASSERT_EQ(rig.voice.node.creates.size(), 1u);
        EXPECT_EQ(rig.voice.node.creates.last()->config().purpose(), sp::VOICE_REALTIME_PURPOSE_KWS);
        EXPECT_EQ(rig.kws.StartWakeWordSessionRequests.last()->media_session_id(), "voice-session-1");
        EXPECT_TRUE(pumpUntil([&] { return rig.listener->sync().phase() == GlobalSpeechPhase::listening; }));
    }
}

TEST(GlobalSpeechWakeWiringTest, TheWakeWordBindsAConversationOnTheVoiceThreadUntilTheSpaceChangesAndSignOutStopsListening)
{
    // Speech input and turns kept across the space switch, so that what ends the conversation is
    // the listener (the app makes them anew with the scope, and the old speech input's end closes
    // the session first, which ends the conversation with the session's own reason).
    WakeWiringRig rig(true, false);
    rig.readyDataRoot();
    rig.signIn();

    // Listening, then the scripted detection: the conversation is bound once the node confirms it.
    ASSERT_TRUE(pumpUntil([&] { return rig.wakeSessions() == 1; }));
    ASSERT_TRUE(pumpUntil([&] {
        return rig.turns().state().bound() || rig.container.read(appFeedbackProvider).state().has_value();
    }));
    ASSERT_FALSE(rig.container.read(appFeedbackProvider).state().has_value())
        << rig.container.read(appFeedbackProvider).state()->message.toStdString();

    // The voice-interaction project of the voice LLM in the signed-in space, on its voice thread,
    // is the chat's current project and the chat is open.
    const auto resolveRequest = rig.projects.resolveVoiceInteractionProject.requests().at(0);
    EXPECT_EQ(resolveRequest.expected_space_id(), "space-1");
    EXPECT_EQ(resolveRequest.provider_id(), "voice-llm");
    EXPECT_EQ(rig.threads.createThread.requests().at(0).request_id(), "voice-interaction-thread:voice-project");
    ASSERT_TRUE(rig.current().project());
    EXPECT_EQ(rig.current().project()->id, QStringLiteral("voice-project"));
    EXPECT_EQ(rig.current().project()->threadId, QStringLiteral("voice-thread-1"));
    EXPECT_TRUE(pumpUntil([&] { return rig.container.read(appRouterProvider)->location() == QStringLiteral("/llm"); }))
        << rig.container.read(appRouterProvider)->location().toStdString();

    // The wake session ended; an assistant session runs on that thread and the turns are bound to it.
    EXPECT_EQ(rig.kws.StopWakeWordSessionRequests.size(), 1u);
    ASSERT_EQ(rig.voice.node.creates.size(), 2u);
    const auto config = rig.voice.node.creates.last()->config();
    EXPECT_EQ(config.purpose(), sp::VOICE_REALTIME_PURPOSE_VOICE_ASSISTANT);
    EXPECT_EQ(config.project_id(), "voice-project");
    EXPECT_EQ(config.thread_id(), "voice-thread-1");
    EXPECT_EQ(rig.speech().mode(), SpeechInputMode::transcribing);
    const VoiceConversationIdentity conversation = *rig.turns().state().conversation;
    EXPECT_EQ(conversation.scope, kVoiceScope);
    EXPECT_EQ(conversation.target,
        (SpeechSessionTarget{QStringLiteral("space-1"), QStringLiteral("voice-project"), QStringLiteral("voice-thread-1")}));
    EXPECT_EQ(conversation.sessionId, "voice-session-2");
    EXPECT_EQ(conversation.providerId, QStringLiteral("voice-llm"));
    EXPECT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::transcribing);

    // Another space: the conversation ends with the reason, and listening resumes there.
    scriptWakeWordSession(rig.kws, "wake-2", false);
    rig.voice.node.setAuthority({"profile-1", 3, "space-2", 1});
    rig.voice.scope = kNextSpace;
    rig.container.invalidate(capabilityRoutingScopeProvider);
    EXPECT_FALSE(rig.turns().state().bound());
    EXPECT_EQ(errorText(rig.turns().state().error), QStringLiteral("当前账户或 Space 范围已切换"));
    ASSERT_TRUE(pumpUntil([&] { return rig.wakeSessions() == 2; }));
    EXPECT_EQ(rig.voice.node.creates.last()->config().purpose(), sp::VOICE_REALTIME_PURPOSE_KWS);
    EXPECT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::error) << "the ended conversation stays shown";
    ASSERT_TRUE(pumpUntil([&] { return rig.speech().mode() == SpeechInputMode::listeningWakeWord; }));

    // Signing out ends the wake-word session and leaves speech input idle.
    rig.container.read(authStatusProvider).set(AuthStatus{});
    EXPECT_TRUE(pumpUntil([&] {
        return rig.kws.StopWakeWordSessionRequests.size() == 2 && rig.speech().mode() == SpeechInputMode::idle;
    }));
    rig.settle();
    EXPECT_EQ(rig.wakeSessions(), 2u);
}

// As in the app, a space switch makes speech input and the turn controller anew, ending the old
// ones while a conversation is bound: the conversation ends, the app goes on, and the wake word is
// listened for in the new space with the new controllers.
TEST(GlobalSpeechWakeWiringTest, ASpaceSwitchDuringAConversationMovesTheListenerToTheNewControllers)
{
    WakeWiringRig rig;
    rig.readyDataRoot();
    rig.signIn();
    ASSERT_TRUE(pumpUntil([&] { return rig.turns().state().bound(); }));
    const std::shared_ptr<VoiceTurnController> before = rig.container.read(voiceTurnProvider);

    scriptWakeWordSession(rig.kws, "wake-2", false);
    rig.voice.node.setAuthority({"profile-1", 3, "space-2", 1});
    rig.voice.scope = kNextSpace;
    rig.container.invalidate(capabilityRoutingScopeProvider);
    EXPECT_NE(rig.container.read(voiceTurnProvider), before);
    EXPECT_TRUE(pumpUntil([&] { return !before->state().bound(); }));
    ASSERT_TRUE(pumpUntil([&] { return rig.wakeSessions() == 2; }));
    EXPECT_EQ(rig.voice.node.creates.last()->config().purpose(), sp::VOICE_REALTIME_PURPOSE_KWS);
    EXPECT_TRUE(pumpUntil([&] { return rig.speech().mode() == SpeechInputMode::listeningWakeWord; }));
    EXPECT_FALSE(rig.turns().state().bound());
}

// No microphone here: the wake word cannot be listened for. The strip says so once, in the
// tables' words for the cause, with no toast; the retries go on quietly.
TEST(GlobalSpeechWakeWiringTest, AWakeWordWithoutAMicrophoneSaysSoOnceAndRetriesQuietly)
{
    ScopedFakeClock clock;
    WakeWiringRig rig(false);
    rig.voice.endpoint->openFailure
        = AudioEndpointException(AudioEndpointFailureKind::deviceUnavailable, QStringLiteral("WebRTC 输入或输出设备不可用"));
    rig.readyDataRoot();
    rig.signIn();
    ASSERT_TRUE(pumpUntil([&] { return rig.listener->sync().phase() == GlobalSpeechPhase::error; }))
        << int(rig.listener->sync().phase());
    rig.settle();
    EXPECT_EQ(rig.listener->sync().message(), QStringLiteral("语音唤醒暂不可用：本机音频输入或输出设备不可用"));
    EXPECT_FALSE(rig.container.read(appFeedbackProvider).state().has_value()) << "no toast";
    ASSERT_TRUE(rig.listener->sync().retryPending());

    int changes = 0;
    QObject::connect(&rig.listener->sync(), &GlobalSpeechWakeSync::changed, [&] { ++changes; });
    const std::size_t opens = rig.voice.endpoint->opens.size();
    for (int retry = 1; retry <= 2; ++retry) {
        clock.advance(GlobalSpeechWakeSync::kRetryMs);
        ASSERT_TRUE(pumpUntil([&] {
            return rig.voice.endpoint->opens.size() == opens + retry && rig.listener->sync().retryPending();
        }));
        rig.settle();
    }
    EXPECT_EQ(changes, 0) << "nothing new said";
    EXPECT_FALSE(rig.container.read(appFeedbackProvider).state().has_value());
    EXPECT_EQ(rig.wakeSessions(), 0u);
}

} // namespace
} // namespace tolvane::test
