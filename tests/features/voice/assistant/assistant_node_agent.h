#pragma once

// The voice assistant's world on one fake node agent over mutual TLS: the KWS, ASR, project,
// thread and run facades scripted for one conversation (the wake word heard, the voice-interaction
// project resolved onto its voice thread, one voice run there), the realtime voice session, the
// project and thread gateways, a message list that follows the current chat, and the app's speech
// input and turn controller joined to them as the app joins them.

#include "../session/voice_session_fixture.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/llm_message_list_backend.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/chat/projects/project_providers.h"
#include "features/speech/data/asr/asr_grpc_service.h"
#include "features/speech/data/kws/kws_grpc_service.h"
#include "features/voice/state/speech/speech_input_controller.h"
#include "features/voice/state/turns/voice_message_submission.h"
#include "features/voice/state/turns/voice_turn_controller.h"

#include "core/state/provider.h"
#include "core/workspace/active_space_providers.h"

#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_llm/run_event_scripts.h"
#include "testing/fake_speech/fake_asr_service.h"
#include "testing/fake_speech/fake_kws_service.h"
#include "testing/fake_speech/fake_voice_assistant_settings_service.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::test {

inline brivanta::facade::speech::WakeWordSessionEvent wakeEvent(const std::string& wakeSessionId,
    std::uint64_t sequence, brivanta::facade::speech::WakeWordSessionState state)
{
    brivanta::facade::speech::WakeWordSessionEvent event;
    event.set_wake_session_id(wakeSessionId);
    event.set_sequence(sequence);
    event.set_state(state);
    return event;
}

// One wake-word session on the node: started, listening (and hearing the wake word when
// `detected`), stopped on request.
inline void scriptWakeWordSession(FakeKwsService& kws, const std::string& wakeSessionId, bool detected)
{
    namespace sp = brivanta::facade::speech;
    sp::WakeWordSessionResponse started;
    started.set_wake_session_id(wakeSessionId);
    started.set_state(sp::WAKE_WORD_SESSION_STATE_LISTENING);
    kws.StartWakeWordSessionReplies.push(UnaryReply<sp::WakeWordSessionResponse>::success(started));
    auto events = StreamScript<sp::WakeWordSessionEvent>().message(
        wakeEvent(wakeSessionId, 1, sp::WAKE_WORD_SESSION_STATE_LISTENING));
    if (detected) {
        events.message(wakeEvent(wakeSessionId, 2, sp::WAKE_WORD_SESSION_STATE_DETECTED));
    }
    kws.WatchWakeWordSessionScripts.push(events.stayOpen());
    sp::WakeWordSessionResponse stopped = started;
    stopped.set_state(sp::WAKE_WORD_SESSION_STATE_STOPPED);
    kws.StopWakeWordSessionReplies.push(UnaryReply<sp::WakeWordSessionResponse>::success(stopped));
}

inline brivanta::facade::llm::Thread voiceThread()
{
    namespace llm = brivanta::facade::llm;
    llm::Thread thread;
    thread.set_thread_id("voice-thread-1");
    thread.set_project_id("voice-project");
    thread.set_kind(llm::THREAD_KIND_USER);
    thread.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    thread.set_version(1);
    return thread;
}

inline brivanta::facade::llm::Run voiceRun()
{
    brivanta::facade::llm::Run run;
    run.set_run_id("run-1");
    run.set_thread_id("voice-thread-1");
    run.set_user_message_id("user-1");
    run.set_assistant_message_id("answer-1");
    return run;
}

// The node agent's side of the whole path, scripted for one conversation (that starts only when
// `wakeWordHeard`).
inline void scriptNodeAgent(FakeKwsService& kws, FakeAsrService& asr, FakeProjectService& projects,
    FakeThreadService& threads, FakeRunService& runs, bool wakeWordHeard = true)
{
    namespace llm = brivanta::facade::llm;
    namespace sp = brivanta::facade::speech;
    sp::GetKWSCapabilitiesResponse kwsModels;
    kwsModels.set_available(true);
    auto* kwsModel = kwsModels.add_models();
    kwsModel->set_model_id("kws-1");
    kwsModel->set_installed(true);
    // Asked again by every speech input controller (the app makes one for each routing scope).
    kws.GetKWSCapabilitiesReplies.setFallback(UnaryReply<sp::GetKWSCapabilitiesResponse>::success(kwsModels));
    scriptWakeWordSession(kws, "wake-1", wakeWordHeard);

    sp::GetASRCapabilitiesResponse asrModels;
    auto* asrModel = asrModels.add_models();
    asrModel->set_model_id("asr-stream");
    asrModel->set_installed(true);
    asrModel->set_supports_streaming(true);
    asr.GetASRCapabilitiesReplies.setFallback(UnaryReply<sp::GetASRCapabilitiesResponse>::success(asrModels));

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

struct AssistantNodeAgent {
    explicit AssistantNodeAgent(bool wakeWordHeard = true)
    {
        scriptNodeAgent(kws, asr, projects, threads, runs, wakeWordHeard);
    }

    // The app's project and thread gateways on this node agent, in space-1.
    std::vector<Override> gatewayOverrides()
    {
        return {projectGatewayProvider.overrideWithValue(&projectOperations),
            threadGatewayProvider.overrideWithValue(&threadOperations),
            activeSpaceIdProvider.overrideWithValue(QStringLiteral("space-1"))};
    }

    // The message list shows the current chat's thread, as the chat page does.
    void followCurrentProject(CurrentProjectNotifier& current)
    {
        QObject::connect(&current, &NotifierBase::changed, &list, [this, &current] {
            const ChatProject* project = current.project();
            list.setScope(project && !project->threadId.isEmpty()
                    ? std::optional(MessageListScope{project->id, project->threadId})
                    : std::nullopt);
        });
    }

    // Speech input on the voice session and the KWS and ASR facades, in the session's scope, or in
    // the one `scope` gives (the app's controller keeps the scope it was made for).
    std::shared_ptr<SpeechInputController> makeSpeech(CurrentProjectNotifier& current,
        std::function<std::optional<ProfileIdentityScope>()> profile,
        std::function<std::optional<CapabilityRoutingScope>()> scope = {})
    {
        namespace sp = brivanta::facade::speech;
        SpeechInputDependencies s;
        s.startVoiceSession = [this, &current](sp::VoiceRealtimePurpose purpose, bool continuous,
                                  CapabilityRoutingScope scope,
                                  std::optional<SpeechSessionTarget> target) -> QCoro::Task<VoiceSessionState> {
            const ChatProject* project = current.project();
            const QString projectId = target ? target->projectId : project ? project->id : QString();
            const QString threadId = target ? target->threadId : project ? project->threadId : QString();
            auto starting = voice.voice->start(continuous, projectId, purpose, threadId, scope);
            co_await std::move(starting);
            co_return voice.voice->state();
        };
        s.closeVoiceSession = [this] { return voice.voice->close(std::exception_ptr()); };
        s.currentScope = scope ? std::move(scope) : std::function<std::optional<CapabilityRoutingScope>()>([this] { return voice.scope; });
        s.currentProfile = std::move(profile);
        s.currentProjectKey = [&current] {
            const ChatProject* project = current.project();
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
        auto speech = std::make_shared<SpeechInputController>(std::move(s));
        QObject::connect(voice.voice.get(), &NotifierBase::changed, speech.get(),
            [this, raw = speech.get()] { raw->acceptSessionState(voice.voice->state()); });
        return speech;
    }

    // The turn controller: each final of a conversation owned by the session's scope and the
    // current chat becomes a voice run in the message list.
    std::shared_ptr<VoiceTurnController> makeTurns(CurrentProjectNotifier& current)
    {
        VoiceTurnDependencies t;
        t.isOwner = [this, &current](const VoiceConversationIdentity& conversation) {
            const ChatProject* project = current.project();
            return voice.scope == conversation.scope && project && project->id == conversation.target.projectId
                && project->threadId == conversation.target.threadId;
        };
        t.submit = [this](VoiceTurnCommand command) { return beginVoiceMessage(list, std::move(command)); };
        t.closeSession = [this] { return voice.voice->close(std::exception_ptr()); };
        auto turns = std::make_shared<VoiceTurnController>(std::move(t));
        QObject::connect(voice.voice.get(), &NotifierBase::changed, turns.get(),
            [this, raw = turns.get()] { raw->accept(voice.voice->state()); });
        return turns;
    }

    FakeKwsService kws;
    FakeAsrService asr;
    FakeProjectService projects;
    FakeThreadService threads;
    FakeRunService runs;
    // Answers nothing unless scripted: the assistant's switches, for a test that loads them.
    FakeVoiceAssistantSettingsService assistantSettings;
    VoiceRig voice{[this](FakeNodeAgentServer& server) {
        server.addService(&kws);
        server.addService(&asr);
        server.addService(&projects);
        server.addService(&threads);
        server.addService(&runs);
        server.addService(&assistantSettings);
    }};
    KwsGrpcService kwsClient{voice.channels};
    AsrGrpcService asrClient{voice.channels};
    LlmProjectOperations projectOperations{voice.channels};
    LlmThreadOperations threadOperations{voice.channels};
    LLMGrpcService llmService{voice.channels};
    LLMMessageListBackend backend{llmService};
    BackgroundRunRegistry registry;
    MessageListNotifier list{backend, registry};
};

} // namespace tolvane::test
