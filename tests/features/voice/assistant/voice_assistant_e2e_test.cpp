// The wake word to a chat run, against one fake node agent over mutual TLS: wake-word listening on
// a KWS media session, the detection, the voice-interaction project resolved onto its voice thread
// and made current, the wake session ended, an assistant session bound to that thread, and a final
// transcript that becomes a voice run there. The pieces are the app's own (speech input, voice
// session, wake start, project list and its resolver, turn controller, message list), joined as
// the app's wiring joins them.

#include "assistant_node_agent.h"

#include "features/sidebar/state/voice_interaction_project_resolver.h"
#include "features/voice/presentation/wake/global_speech_wake_start.h"

#include "core/state/provider_container.h"

#include <QCoreApplication>

namespace tolvane::test {
namespace {

namespace llm = brivanta::facade::llm;
namespace sp = brivanta::facade::speech;

// Both constants describe the same sign-in: the owner's second field, profile-1/3, is the profile
// id and the 3 from kProfile. Change them together.
const ProfileIdentityScope kProfile{QStringLiteral("profile-1"), 3};
const GlobalSpeechWakeOwner kOwner{QStringLiteral("routing"), QStringLiteral("profile-1/3"), QStringLiteral("user-1"),
    QStringLiteral("space-1")};

// Holds the controllers of the wake flow on top of the fake node. The base is built before these
// members and destroyed after them, so the fakes outlive the controllers. The hooks of start
// capture this, so a rig must not be copied or moved.
struct AssistantRig : AssistantNodeAgent {
    // The hooks given to start reach speech and turns through this at the time they are called, so
    // both have to be set before the first detection, not merely before the test ends.
    AssistantRig()
    {
        followCurrentProject(current());
        speech = makeSpeech(current(), [] { return std::optional(kProfile); });
        turns = makeTurns(current());
        start = std::make_unique<GlobalSpeechWakeStart>(wakeStartDependencies());
    }

    // Tears down in the order of use: the turns are ended and awaited, then the speech input is
    // stopped and awaited, while the hooks can still reach both. start goes next because its hooks
    // dereference turns and speech, and turns is disposed last.
    ~AssistantRig()
    {
        testing::waitForTask(turns->end());
        testing::waitForTask(speech->stop(true, true));
        start.reset();
        turns->dispose();
    }

    // Fills in the hooks that the wake start calls between a detection and a bound conversation.
    // The results pass from hook to hook: the resolved project is opened, its ids form the speech
    // target, and the confirmed session is bound to turns.
    GlobalSpeechWakeStartDependencies wakeStartDependencies()
    {
        GlobalSpeechWakeStartDependencies w;
        w.conversationBound = [this] { return turns->state().bound(); };
        w.currentOwner = [] { return std::optional(kOwner); };
        // No cloud target is offered, so the flow stays on the local transcription path.
        // startCloud further down just fills its slot and reports false.
        w.cloudTarget = [] { return std::optional<GlobalSpeechCloudTarget>(); };
        w.chooseVoiceProvider = []() -> QCoro::Task<QString> { co_return QStringLiteral("voice-llm"); };
        // The lambda is a coroutine, and its captured this lives in the closure, not in the
        // coroutine frame. The closure therefore has to stay alive until the resolver has
        // answered, since resolved is written after the suspension.
        w.resolveProject = [this](QString providerId, QString spaceId) -> QCoro::Task<GlobalSpeechWakeProject> {
            const VoiceInteractionProjectResolver resolve = container.read(voiceInteractionProjectResolverProvider);
            auto resolving = resolve(std::move(providerId), std::move(spaceId));
            // The whole project is kept in the rig because the value returned to the wake start
            // carries just the project id and the thread id, while openProject needs all of it.
            resolved = co_await std::move(resolving);
            co_return GlobalSpeechWakeProject{resolved->id, resolved->threadId};
        };
        // Ignores its argument and dereferences resolved, so it may run only after resolveProject
        // has completed.
        w.openProject = [this](const GlobalSpeechWakeProject&) { current().setProject(*resolved); };
        w.stopSpeech = [this] { return speech->stop(true, true); };
        w.showTranscribing = [] {};
        // The text callback drops what it receives; the test looks for the transcript in the run
        // request instead. The profile is the one that makeSpeech was given, so the two identities
        // agree.
        w.startTranscription = [this](const SpeechSessionTarget& target) {
            return speech->startTranscription([](QString) {}, target, kProfile);
        };
        w.startCloud = [](const GlobalSpeechWakeProject&, const GlobalSpeechCloudTarget&,
                           std::function<void()>) -> QCoro::Task<bool> { co_return false; };
        // Gives nothing until the node's snapshot is there and the session is ready. User, session
        // id and generation come from the snapshot. Space, project and provider stay unset here
        // although bind reads them, so the wake start has to add them in between.
        w.confirmedSession = [this]() -> std::optional<GlobalSpeechWakeConversation> {
            const VoiceSessionState& state = voice.voice->state();
            if (!state.snapshot || !state.ready()) {
                return std::nullopt;
            }
            GlobalSpeechWakeConversation conversation;
            conversation.owner.userId = QString::fromStdString(state.snapshot->authority().user_id());
            conversation.sessionId = QString::fromStdString(state.snapshot->session_id());
            conversation.sessionGeneration = QString::fromStdString(state.snapshot->session_generation());
            return conversation;
        };
        // Turns the started conversation into the identity that the turn controller checks
        // against, here space-1, voice-project, voice-thread-1 and voice-session-2. voice.scope is
        // dereferenced, so a session must have been opened before.
        w.bind = [this](const GlobalSpeechWakeConversation& started) {
            VoiceConversationIdentity conversation;
            conversation.scope = *voice.scope;
            conversation.target = {started.owner.spaceId, started.project.projectId, started.project.threadId};
            conversation.sessionId = started.sessionId.toStdString();
            conversation.sessionGeneration = started.sessionGeneration.toStdString();
            conversation.providerId = started.providerId;
            turns->bind(conversation, voice.voice->state());
        };
        // Keeps the failure as text, so that the wait for a bound conversation can stop on an
        // error instead of running out.
        w.publishError = [this](std::exception_ptr error) { published = errorText(error); };
        w.endConversation = [](std::exception_ptr) {};
        w.finished = [] {};
        return w;
    }

    CurrentProjectNotifier& current() { return container.read(currentProjectProvider); }

    // Declared first among the rig's own members and so destroyed last of them: the controllers
    // below are built on a notifier that lives in it.
    ProviderContainer container{gatewayOverrides()};
    std::shared_ptr<SpeechInputController> speech;
    std::shared_ptr<VoiceTurnController> turns;
    std::unique_ptr<GlobalSpeechWakeStart> start;
    std::optional<ChatProject> resolved;
    QString published;
};

TEST(VoiceAssistantEndToEndTest, AWakeWordOpensAnAssistantSessionOnTheVoiceThreadAndATurnRunsThere)
{
    AssistantRig rig;
    ProjectListNotifier& projects = rig.container.read(projectListProvider);
    // The list is read through value() later, so its first load is let finish before the wake flow
    // touches it.
    ASSERT_TRUE(pumpUntil([&] { return !projects.state().isLoading(); }));

    // Listening for the wake word: a KWS media session, then the wake-word control session on it.
    testing::waitForTask(rig.speech->startWakeWordListening([&rig] { rig.start->handleDetected(); }));
    ASSERT_EQ(rig.voice.node.creates.size(), 1u);
    EXPECT_EQ(rig.voice.node.creates.last()->config().purpose(), sp::VOICE_REALTIME_PURPOSE_KWS);
    const auto wakeStart = rig.kws.StartWakeWordSessionRequests.last();
    ASSERT_TRUE(wakeStart.has_value());
    // The control session names the media session it listens on, which is the first one the fake
    // created. The conversation later gets voice-session-2.
    EXPECT_EQ(wakeStart->media_session_id(), "voice-session-1");

    // The detection starts the conversation; it is bound once the node confirms the session.
    ASSERT_TRUE(pumpUntil([&] { return rig.turns->state().bound() || !rig.published.isEmpty(); }));
    // The wait above ends on success or on a published error. Checking the error first prints its
    // text and stops before the empty request lists are indexed.
    ASSERT_TRUE(rig.published.isEmpty()) << rig.published.toStdString();

    // The voice-interaction project on its voice thread, listed and current.
    const auto resolveRequest = rig.projects.resolveVoiceInteractionProject.requests().at(0);
    // The space comes from kOwner and the provider from chooseVoiceProvider, so both hooks reached
    // the resolver's request.
    EXPECT_EQ(resolveRequest.expected_space_id(), "space-1");
    EXPECT_EQ(resolveRequest.provider_id(), "voice-llm");
    // The request id is a fixed prefix followed by the project's id, with no random part.
    EXPECT_EQ(rig.threads.createThread.requests().at(0).request_id(), "voice-interaction-thread:voice-project");
    ASSERT_TRUE(rig.current().project());
    EXPECT_EQ(rig.current().project()->id, QStringLiteral("voice-project"));
    EXPECT_EQ(rig.current().project()->threadId, QStringLiteral("voice-thread-1"));
    ASSERT_EQ(projects.state().value().size(), 1u);
    EXPECT_EQ(projects.state().value()[0].threadId, QStringLiteral("voice-thread-1"));

    // The wake session ended; the conversation runs on an assistant session bound to that thread.
    EXPECT_EQ(rig.kws.StopWakeWordSessionRequests.size(), 1u);
    // The assistant gets a media session of its own: one create for the wake word, one for the
    // conversation, and the last is the one examined.
    ASSERT_EQ(rig.voice.node.creates.size(), 2u);
    const auto config = rig.voice.node.creates.last()->config();
    EXPECT_EQ(config.purpose(), sp::VOICE_REALTIME_PURPOSE_VOICE_ASSISTANT);
    EXPECT_EQ(config.project_id(), "voice-project");
    EXPECT_EQ(config.thread_id(), "voice-thread-1");
    EXPECT_EQ(rig.speech->mode(), SpeechInputMode::transcribing);
    const VoiceConversationIdentity conversation = *rig.turns->state().conversation;
    EXPECT_EQ(conversation.target,
        (SpeechSessionTarget{QStringLiteral("space-1"), QStringLiteral("voice-project"), QStringLiteral("voice-thread-1")}));
    EXPECT_EQ(conversation.sessionId, "voice-session-2");

    // A spoken question becomes a voice run in the voice thread.
    ASSERT_TRUE(pumpUntil([&] { return rig.list.boundScope() && !rig.list.state().isLoading(); }));
    // The same text must come out unchanged as the run's user message, and turn-1 as its input
    // turn id.
    rig.voice.node.pushFinalTranscript("turn-1", "明天早上八点提醒我开会");
    ASSERT_TRUE(pumpUntil([&] { return !rig.runs.startRequests().empty() || rig.turns->state().error; }));
    // The streamed part is evaluated only when the assertion fails, so errorText is not called on
    // an empty error in the good case.
    ASSERT_EQ(rig.runs.startRequests().size(), 1u) << errorText(rig.turns->state().error).toStdString();
    const llm::StartRunRequest run = rig.runs.startRequests()[0];
    EXPECT_EQ(run.chat_request().thread_id(), "voice-thread-1");
    EXPECT_EQ(run.chat_request().user_message(), "明天早上八点提醒我开会");
    // The provider picked at detection has travelled through bind into the run, where it overrides
    // the provider for this request.
    EXPECT_EQ(run.chat_request().provider_id_override(), "voice-llm");
    EXPECT_EQ(run.input_context().origin(), llm::RUN_INPUT_ORIGIN_VOICE);
    EXPECT_EQ(run.input_context().output_policy(), llm::RUN_OUTPUT_POLICY_AUTO_TTS);
    // Session, generation and turn together tie the run to the utterance it came from.
    EXPECT_EQ(run.input_context().voice().media_session_id(), "voice-session-2");
    EXPECT_EQ(run.input_context().voice().media_session_generation(), "gen-1");
    EXPECT_EQ(run.input_context().voice().input_turn_id(), "turn-1");
    // The rig is torn down right after this, so the run is let finish first.
    EXPECT_TRUE(pumpUntil([&] { return !rig.list.isGenerating(); }));
}

} // namespace
} // namespace tolvane::test
