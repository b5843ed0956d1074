// The wake word to a chat run, against one fake node agent over mutual TLS: wake-word listening on
// a KWS media session, the detection, the voice-interaction project resolved onto its voice thread
// and made current, the wake session ended, an assistant session bound to that thread, and a final
// transcript that becomes a voice run there. The pieces are the app's own (speech input, voice
// session, wake start, project list and its resolver, turn controller, message list), joined as
// the app's wiring joins them.

#include "../session/voice_session_fixture.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/llm_message_list_backend.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/projects/project_providers.h"
#include "features/sidebar/state/voice_interaction_project_resolver.h"
#include "features/speech/data/asr/asr_grpc_service.h"
#include "features/speech/data/kws/kws_grpc_service.h"
#include "features/voice/presentation/speech/speech_input_controller.h"
#include "features/voice/presentation/turns/voice_message_submission.h"
#include "features/voice/presentation/turns/voice_turn_controller.h"
#include "features/voice/presentation/wake/global_speech_wake_start.h"

#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_llm/run_event_scripts.h"
#include "testing/fake_speech/fake_asr_service.h"
#include "testing/fake_speech/fake_kws_service.h"

#include <QCoreApplication>

namespace tolvane::test {
namespace {

namespace llm = brivanta::facade::llm;
namespace sp = brivanta::facade::speech;

const ProfileIdentityScope kProfile{QStringLiteral("profile-1"), 3};
const GlobalSpeechWakeOwner kOwner{QStringLiteral("routing"), QStringLiteral("profile-1/3"), QStringLiteral("user-1"),
    QStringLiteral("space-1")};

sp::WakeWordSessionEvent wakeEvent(std::uint64_t sequence, sp::WakeWordSessionState state)
{
    sp::WakeWordSessionEvent event;
    event.set_wake_session_id("wake-1");
    event.set_sequence(sequence);
    event.set_state(state);
    return event;
}

llm::Thread voiceThread()
{
    llm::Thread thread;
    thread.set_thread_id("voice-thread-1");
    thread.set_project_id("voice-project");
    thread.set_kind(llm::THREAD_KIND_USER);
    thread.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    thread.set_version(1);
    return thread;
}

llm::Run voiceRun()
{
    llm::Run run;
    run.set_run_id("run-1");
    run.set_thread_id("voice-thread-1");
    run.set_user_message_id("user-1");
    run.set_assistant_message_id("answer-1");
    return run;
}

// The node agent's side of the whole path, scripted for one conversation.
void scriptNodeAgent(FakeKwsService& kws, FakeAsrService& asr, FakeProjectService& projects,
    FakeThreadService& threads, FakeRunService& runs)
{
    sp::GetKWSCapabilitiesResponse kwsModels;
    kwsModels.set_available(true);
    auto* kwsModel = kwsModels.add_models();
    kwsModel->set_model_id("kws-1");
    kwsModel->set_installed(true);
    kws.GetKWSCapabilitiesReplies.push(UnaryReply<sp::GetKWSCapabilitiesResponse>::success(kwsModels));
    sp::WakeWordSessionResponse wakeStarted;
    wakeStarted.set_wake_session_id("wake-1");
    wakeStarted.set_state(sp::WAKE_WORD_SESSION_STATE_LISTENING);
    kws.StartWakeWordSessionReplies.push(UnaryReply<sp::WakeWordSessionResponse>::success(wakeStarted));
    kws.WatchWakeWordSessionScripts.push(StreamScript<sp::WakeWordSessionEvent>()
            .message(wakeEvent(1, sp::WAKE_WORD_SESSION_STATE_LISTENING))
            .message(wakeEvent(2, sp::WAKE_WORD_SESSION_STATE_DETECTED))
            .stayOpen());
    sp::WakeWordSessionResponse wakeStopped = wakeStarted;
    wakeStopped.set_state(sp::WAKE_WORD_SESSION_STATE_STOPPED);
    kws.StopWakeWordSessionReplies.push(UnaryReply<sp::WakeWordSessionResponse>::success(wakeStopped));

    sp::GetASRCapabilitiesResponse asrModels;
    auto* asrModel = asrModels.add_models();
    asrModel->set_model_id("asr-stream");
    asrModel->set_installed(true);
    asrModel->set_supports_streaming(true);
    asr.GetASRCapabilitiesReplies.push(UnaryReply<sp::GetASRCapabilitiesResponse>::success(asrModels));

    llm::ListProjectsResponse noProjects;
    noProjects.set_success(true);
    projects.listProjects.pushSuccess(noProjects);
    llm::ResolveVoiceInteractionProjectResponse resolved;
    resolved.set_success(true);
    auto* project = resolved.mutable_project();
    project->set_project_id("voice-project");
    project->set_title("语音对话");
    project->set_kind(llm::PROJECT_KIND_VOICE_INTERACTION);
    projects.resolveVoiceInteractionProject.pushSuccess(resolved);
    llm::ThreadResponse created;
    created.set_success(true);
    *created.mutable_thread() = voiceThread();
    threads.createThread.pushSuccess(created);

    llm::ListThreadMessagesResponse noHistory;
    noHistory.set_success(true);
    threads.listThreadMessages.pushSuccess(noHistory);
    llm::ListRunsResponse noRuns;
    noRuns.set_success(true);
    runs.listRuns.push(UnaryReply<llm::ListRunsResponse>::success(noRuns));
    llm::StartRunResponse started;
    started.set_success(true);
    *started.mutable_run() = voiceRun();
    runs.startRun.push(UnaryReply<llm::StartRunResponse>::success(started));
    llm::GetRunResponse found;
    found.set_success(true);
    *found.mutable_run() = voiceRun();
    runs.getRun.push(UnaryReply<llm::GetRunResponse>::success(found));
    runs.watchRun.push(scriptOf(runEvents({1, 2}, 2)));
}

struct AssistantRig {
    AssistantRig()
    {
        scriptNodeAgent(kws, asr, projects, threads, runs);
        QObject::connect(&current(), &NotifierBase::changed, &list, [this] {
            const ChatProject* project = current().project();
            list.setScope(project && !project->threadId.isEmpty()
                    ? std::optional(MessageListScope{project->id, project->threadId})
                    : std::nullopt);
        });

        SpeechInputDependencies s;
        s.startVoiceSession = [this](sp::VoiceRealtimePurpose purpose, bool continuous, CapabilityRoutingScope scope,
                                  std::optional<SpeechSessionTarget> target) -> QCoro::Task<VoiceSessionState> {
            const ChatProject* project = current().project();
            const QString projectId = target ? target->projectId : project ? project->id : QString();
            const QString threadId = target ? target->threadId : project ? project->threadId : QString();
            auto starting = voice.voice->start(continuous, projectId, purpose, threadId, scope);
            co_await std::move(starting);
            co_return voice.voice->state();
        };
        s.closeVoiceSession = [this] { return voice.voice->close(std::exception_ptr()); };
        s.currentScope = [this] { return voice.scope; };
        s.currentProfile = [] { return std::optional(kProfile); };
        s.currentProjectKey = [this] {
            const ChatProject* project = current().project();
            return project ? project->id + QChar(u'\0') + project->threadId : QString();
        };
        s.asrCapabilities = [this] { return asrClient.getASRCapabilities(std::chrono::seconds(5)); };
        s.kwsCapabilities = [this] { return kwsClient.getKWSCapabilities(); };
        s.startWakeWordSession = [this](WakeWordSessionStart start) {
            return kwsClient.startWakeWordSession(std::move(start));
        };
        s.watchWakeWordSession = [this](std::string id,
                                     SpeechStreamHandlers<sp::WakeWordSessionEvent> handlers) -> std::shared_ptr<void> {
            return kwsClient.watchWakeWordSession(std::move(id), std::move(handlers));
        };
        s.stopWakeWordSession = [this](std::string id) { return kwsClient.stopWakeWordSession(std::move(id)); };
        speech = std::make_shared<SpeechInputController>(std::move(s));
        QObject::connect(voice.voice.get(), &NotifierBase::changed, speech.get(),
            [this] { speech->acceptSessionState(voice.voice->state()); });

        VoiceTurnDependencies t;
        t.isOwner = [this](const VoiceConversationIdentity& conversation) {
            const ChatProject* project = current().project();
            return voice.scope == conversation.scope && project && project->id == conversation.target.projectId
                && project->threadId == conversation.target.threadId;
        };
        t.submit = [this](VoiceTurnCommand command) { return beginVoiceMessage(list, std::move(command)); };
        t.closeSession = [this] { return voice.voice->close(std::exception_ptr()); };
        turns = std::make_unique<VoiceTurnController>(std::move(t));
        QObject::connect(voice.voice.get(), &NotifierBase::changed, turns.get(),
            [this] { turns->accept(voice.voice->state()); });

        start = std::make_unique<GlobalSpeechWakeStart>(wakeStartDependencies());
    }

    ~AssistantRig()
    {
        testing::waitForTask(turns->end());
        testing::waitForTask(speech->stop(true, true));
        start.reset();
        turns->dispose();
    }

    GlobalSpeechWakeStartDependencies wakeStartDependencies()
    {
        GlobalSpeechWakeStartDependencies w;
        w.conversationBound = [this] { return turns->state().bound(); };
        w.currentOwner = [] { return std::optional(kOwner); };
        w.cloudTarget = [] { return std::optional<GlobalSpeechCloudTarget>(); };
        w.chooseVoiceProvider = []() -> QCoro::Task<QString> { co_return QStringLiteral("voice-llm"); };
        w.resolveProject = [this](QString providerId, QString spaceId) -> QCoro::Task<GlobalSpeechWakeProject> {
            const VoiceInteractionProjectResolver resolve = container.read(voiceInteractionProjectResolverProvider);
            auto resolving = resolve(std::move(providerId), std::move(spaceId));
            resolved = co_await std::move(resolving);
            co_return GlobalSpeechWakeProject{resolved->id, resolved->threadId};
        };
        w.openProject = [this](const GlobalSpeechWakeProject&) { current().setProject(*resolved); };
        w.stopSpeech = [this] { return speech->stop(true, true); };
        w.showTranscribing = [] {};
        w.startTranscription = [this](const SpeechSessionTarget& target) {
            return speech->startTranscription([](QString) {}, target, kProfile);
        };
        w.startCloud = [](const GlobalSpeechWakeProject&, const GlobalSpeechCloudTarget&,
                           std::function<void()>) -> QCoro::Task<bool> { co_return false; };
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
        w.bind = [this](const GlobalSpeechWakeConversation& started) {
            VoiceConversationIdentity conversation;
            conversation.scope = *voice.scope;
            conversation.target = {started.owner.spaceId, started.project.projectId, started.project.threadId};
            conversation.sessionId = started.sessionId.toStdString();
            conversation.sessionGeneration = started.sessionGeneration.toStdString();
            conversation.providerId = started.providerId;
            turns->bind(conversation, voice.voice->state());
        };
        w.publishError = [this](std::exception_ptr error) { published = errorText(error); };
        w.endConversation = [](std::exception_ptr) {};
        w.finished = [] {};
        return w;
    }

    CurrentProjectNotifier& current() { return container.read(currentProjectProvider); }

    FakeKwsService kws;
    FakeAsrService asr;
    FakeProjectService projects;
    FakeThreadService threads;
    FakeRunService runs;
    VoiceRig voice{[this](FakeNodeAgentServer& server) {
        server.addService(&kws);
        server.addService(&asr);
        server.addService(&projects);
        server.addService(&threads);
        server.addService(&runs);
    }};
    KwsGrpcService kwsClient{voice.channels};
    AsrGrpcService asrClient{voice.channels};
    LlmProjectOperations projectOperations{voice.channels};
    LlmThreadOperations threadOperations{voice.channels};
    LLMGrpcService llmService{voice.channels};
    ProviderContainer container{{projectGatewayProvider.overrideWithValue(&projectOperations),
        threadGatewayProvider.overrideWithValue(&threadOperations),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("space-1"))}};
    LLMMessageListBackend backend{llmService};
    BackgroundRunRegistry registry;
    MessageListNotifier list{backend, registry};
    std::shared_ptr<SpeechInputController> speech;
    std::unique_ptr<VoiceTurnController> turns;
    std::unique_ptr<GlobalSpeechWakeStart> start;
    std::optional<ChatProject> resolved;
    QString published;
};

TEST(VoiceAssistantEndToEndTest, AWakeWordOpensAnAssistantSessionOnTheVoiceThreadAndATurnRunsThere)
{
    AssistantRig rig;
    ProjectListNotifier& projects = rig.container.read(projectListProvider);
    ASSERT_TRUE(pumpUntil([&] { return !projects.state().isLoading(); }));

    // Listening for the wake word: a KWS media session, then the wake-word control session on it.
    testing::waitForTask(rig.speech->startWakeWordListening([&rig] { rig.start->handleDetected(); }));
    ASSERT_EQ(rig.voice.node.creates.size(), 1u);
    EXPECT_EQ(rig.voice.node.creates.last()->config().purpose(), sp::VOICE_REALTIME_PURPOSE_KWS);
    const auto wakeStart = rig.kws.StartWakeWordSessionRequests.last();
    ASSERT_TRUE(wakeStart.has_value());
    EXPECT_EQ(wakeStart->media_session_id(), "voice-session-1");

    // The detection starts the conversation; it is bound once the node confirms the session.
    ASSERT_TRUE(pumpUntil([&] { return rig.turns->state().bound() || !rig.published.isEmpty(); }));
    ASSERT_TRUE(rig.published.isEmpty()) << rig.published.toStdString();

    // The voice-interaction project on its voice thread, listed and current.
    const auto resolveRequest = rig.projects.resolveVoiceInteractionProject.requests().at(0);
    EXPECT_EQ(resolveRequest.expected_space_id(), "space-1");
    EXPECT_EQ(resolveRequest.provider_id(), "voice-llm");
    EXPECT_EQ(rig.threads.createThread.requests().at(0).request_id(), "voice-interaction-thread:voice-project");
    ASSERT_TRUE(rig.current().project());
    EXPECT_EQ(rig.current().project()->id, QStringLiteral("voice-project"));
    EXPECT_EQ(rig.current().project()->threadId, QStringLiteral("voice-thread-1"));
    ASSERT_EQ(projects.state().value().size(), 1u);
    EXPECT_EQ(projects.state().value()[0].threadId, QStringLiteral("voice-thread-1"));

    // The wake session ended; the conversation runs on an assistant session bound to that thread.
    EXPECT_EQ(rig.kws.StopWakeWordSessionRequests.size(), 1u);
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
    rig.voice.node.pushFinalTranscript("turn-1", "明天早上八点提醒我开会");
    ASSERT_TRUE(pumpUntil([&] { return !rig.runs.startRequests().empty() || rig.turns->state().error; }));
    ASSERT_EQ(rig.runs.startRequests().size(), 1u) << errorText(rig.turns->state().error).toStdString();
    const llm::StartRunRequest run = rig.runs.startRequests()[0];
    EXPECT_EQ(run.chat_request().thread_id(), "voice-thread-1");
    EXPECT_EQ(run.chat_request().user_message(), "明天早上八点提醒我开会");
    EXPECT_EQ(run.chat_request().provider_id_override(), "voice-llm");
    EXPECT_EQ(run.input_context().origin(), llm::RUN_INPUT_ORIGIN_VOICE);
    EXPECT_EQ(run.input_context().output_policy(), llm::RUN_OUTPUT_POLICY_AUTO_TTS);
    EXPECT_EQ(run.input_context().voice().media_session_id(), "voice-session-2");
    EXPECT_EQ(run.input_context().voice().media_session_generation(), "gen-1");
    EXPECT_EQ(run.input_context().voice().input_turn_id(), "turn-1");
    EXPECT_TRUE(pumpUntil([&] { return !rig.list.isGenerating(); }));
}

} // namespace
} // namespace tolvane::test
