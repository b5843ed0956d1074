/*
 * Connects a voice turn controller to the open chat. The controller's callbacks submit a spoken
 * turn to the message list or follow a cloud run there, while change signals from the voice
 * session, routing scope and project feed it or end its conversation. All of them share one
 * TurnWorld, whose flag is cleared on dispose, so work that resumes later finds it no longer owns
 * the chat. Since the coroutines suspend, they test ownership on entry and again once the message
 * list has loaded.
 */
#include "wiring/voice_turn_provider.h"

#include "features/chat/state/current_message_snapshot.h"
#include "features/chat/state/first_visible_ai_answer.h"
#include "features/chat/state/message_list_providers.h"
#include "features/skills/state/available_skills_notifier.h"
#include "features/onboarding/state/first_task_progress_controller.h"
#include "features/chat/projects/project_providers.h"
#include "features/voice/state/turns/voice_message_submission.h"
#include "features/voice/state/voice_providers.h"

#include "core/async/guarded_launch.h"
#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace tolvane {

namespace {

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
[[noreturn]] void throwWorkspaceSwitched() { throw StateError(QStringLiteral("语音工作区已切换")); }
[[noreturn]] void throwSecretsNeeded()
{
    throw StateError(QStringLiteral("本轮需要先在 AI 工作台确认技能凭据，语音尚未提交"));
}
// Returned as a pointer instead of thrown, because the controller's end() takes the reason as an
// argument.
std::exception_ptr accountSwitched()
{
    return std::make_exception_ptr(StateError(QStringLiteral("语音所属账户或 Space 已切换")));
}
std::exception_ptr chatSwitched() { return std::make_exception_ptr(StateError(QStringLiteral("语音所属工作区已切换"))); }
[[noreturn]] void throwCloudWorkspaceSwitched() { throw StateError(QStringLiteral("云语音工作区已切换")); }

// Held by shared_ptr in callbacks and coroutines, so it outlives the provider's build function and
// stays valid for work that is still suspended at dispose.
struct TurnWorld {
    Ref live;
    bool alive = true;

    // Project id and thread id must both match, so another thread of the same project counts as a
    // different chat. No open project matches nothing.
    bool chatIsTarget(const SpeechSessionTarget& target)
    {
        const ChatProject* project = live.read(currentProjectProvider).project();
        return project && project->id == target.projectId && project->threadId == target.threadId;
    }
    bool isOwner(const VoiceConversationIdentity& conversation)
    {
        // Tested before any read through `live`, so that nothing is read from the container after
        // dispose.
        if (!alive) {
            return false;
        }
        const std::optional<CapabilityRoutingScope>& scope = live.read(capabilityRoutingScopeProvider);
        return scope && *scope == conversation.scope && chatIsTarget(conversation.target);
    }
};

// Records onboarding's first answer when this turn brought it; failures there are ignored.
void markFirstAnswer(std::shared_ptr<TurnWorld> world, VoiceConversationIdentity conversation,
    std::optional<FirstVisibleAiAnswerAttempt> attempt, const VoiceRunReceipt& receipt)
{
    // The run may settle long after its submission, so ownership is tested again here. An outcome
    // without a value counts as no answer.
    receipt.outcome->onSettled([world, conversation, attempt, outcome = receipt.outcome] {
        if (!outcome->value() || !world->isOwner(conversation)) {
            return;
        }
        // The attempt was captured before the submission; setting it against the list as it stands
        // now shows whether this turn brought the answer.
        MessageListNotifier& list = world->live.read(messageListProvider);
        const auto after = CurrentMessageSnapshot::of(list, world->live.read(conversationScopeProvider).state());
        if (decideFirstVisibleAiAnswer(attempt, after, *outcome->value()) != FirstVisibleAiAnswerDecision::eligible) {
            return;
        }
        launchGuarded([world]() -> QCoro::Task<void> {
            try {
                auto marking = world->live.read(firstTaskProgressControllerProvider).markAiAnswerSucceeded();
                co_await std::move(marking);
            } catch (...) {
            }
        });
    });
}

// The chat's message list once its messages have loaded; null when it went meanwhile.
QCoro::Task<QPointer<MessageListNotifier>> loadedMessageList(std::shared_ptr<TurnWorld> world)
{
    QPointer<MessageListNotifier> list = &world->live.read(messageListProvider);
    // A change can arrive while loading still goes on, hence a loop and not a single wait. The
    // QPointer turns null if the list is destroyed during the wait, so it is tested before each
    // read of the state.
    while (list && list->state().isLoading()) {
        auto changed = qCoro(list.data(), &NotifierBase::changed);
        co_await std::move(changed);
    }
    co_return list;
}

QCoro::Task<VoiceRunReceipt> submitLocally(std::shared_ptr<TurnWorld> world, VoiceTurnCommand command)
{
    if (!world->isOwner(command.conversation)) {
        throwWorkspaceSwitched();
    }
    auto loading = loadedMessageList(world);
    QPointer<MessageListNotifier> list = co_await std::move(loading);
    if (!list || !world->isOwner(command.conversation)) {
        throwWorkspaceSwitched();
    }
    // Needs no null test: the ownership check just above passes only with an open project, and
    // nothing suspends in between.
    const ChatProject* project = world->live.read(currentProjectProvider).project();
    const auto requirements =
        world->live.read(availableSkillsProvider).state().secretInputRequirements(project->selectedSkillIds);
    // Unknown requirements are refused just like outstanding ones: no value throws, one entry
    // throws, and only a known, empty set lets the turn through.
    if (!requirements || !requirements->empty()) {
        throwSecretsNeeded();
    }
    std::optional<FirstVisibleAiAnswerAttempt> attempt;
    // Has to be taken before the message begins, or the snapshot would already contain this turn.
    // Without a snapshot the attempt stays empty.
    if (const auto before = CurrentMessageSnapshot::of(*list, world->live.read(conversationScopeProvider).state())) {
        attempt = FirstVisibleAiAnswerAttempt::before(*before);
    }
    // Copied first, because the command is moved away on the next step and the conversation is
    // still needed afterwards.
    const VoiceConversationIdentity conversation = command.conversation;
    auto beginning = beginVoiceMessage(*list, std::move(command));
    VoiceRunReceipt receipt = co_await std::move(beginning);
    // Only registers a callback, so the receipt goes back to the controller without waiting for
    // the run to end.
    markFirstAnswer(world, conversation, attempt, receipt);
    co_return receipt;
}

// Starts the refresh and returns at once. The refresh is handed an ownership test, so it can ask
// whether the chat is still the same when its data arrives.
void refreshCloudHistory(std::shared_ptr<TurnWorld> world, VoiceConversationIdentity conversation)
{
    QPointer<MessageListNotifier> list = &world->live.read(messageListProvider);
    launchGuarded([world, list, conversation]() -> QCoro::Task<void> {
        if (!list) {
            co_return;
        }
        try {
            auto refreshing = list->refreshNativeAudioHistory([world, conversation] { return world->isOwner(conversation); });
            co_await std::move(refreshing);
        } catch (...) {
            // The next usage or transcript event reads again.
        }
    });
}

// Follows the node's run in the chat; the receipt ends with the run's end there.
QCoro::Task<VoiceRunReceipt> observeCloudRun(std::shared_ptr<TurnWorld> world, CloudVoiceTurnCommand command)
{
    if (!world->isOwner(command.conversation)) {
        throwCloudWorkspaceSwitched();
    }
    auto loading = loadedMessageList(world);
    QPointer<MessageListNotifier> list = co_await std::move(loading);
    if (!list || !world->isOwner(command.conversation)) {
        throwCloudWorkspaceSwitched();
    }
    CloudRunRequest request;
    request.runId = QString::fromStdString(command.runId);
    request.threadId = command.conversation.target.threadId;
    request.input = {RunInputOrigin::nativeAudio, command.input.sessionId, command.input.sessionGeneration,
        command.input.inputTurnId};
    // Captures the conversation by value, since the request may ask again after this coroutine has
    // finished.
    request.stillCurrent = [world, conversation = command.conversation] { return world->isOwner(conversation); };
    auto observing = list->observeCloudVoiceRun(std::move(request));
    CloudRunReceipt observed = co_await std::move(observing);
    // The controller gets the same receipt type from local and cloud turns, so the list's cloud
    // receipt is carried over field by field, with the run id turned back into a std::string.
    VoiceRunReceipt receipt;
    receipt.runId = observed.runId.toStdString();
    receipt.binding = observed.binding;
    receipt.outcome = observed.outcome;
    receipt.release = observed.release;
    co_return receipt;
}

} // namespace

const Provider<std::shared_ptr<VoiceTurnController>> voiceTurnProvider{"voiceTurnProvider",
    [](Ref& ref) {
        auto world = std::make_shared<TurnWorld>(TurnWorld{ref});
        auto voice = ref.read(voiceSessionProvider);
        VoiceTurnDependencies deps;
        deps.isOwner = [world](const VoiceConversationIdentity& conversation) { return world->isOwner(conversation); };
        deps.submit = [world](VoiceTurnCommand command) { return submitLocally(world, std::move(command)); };
        deps.observeCloud = [world](CloudVoiceTurnCommand command) { return observeCloudRun(world, std::move(command)); };
        // A null exception_ptr closes the session without handing over an error.
        deps.closeSession = [voice] { return voice->close(std::exception_ptr()); };
        auto turns = std::make_shared<VoiceTurnController>(std::move(deps));
        // Serves as context object of the two connections below, so Qt cuts them when the
        // controller is destroyed. Capturing the shared pointer there instead would let the
        // connections keep the controller alive.
        VoiceTurnController* raw = turns.get();

        // Starts from the present sequence so that history from before this point triggers no
        // refresh: starting at 5, a change that still shows 5 does nothing, and one that shows 6
        // refreshes once.
        auto historySequence = std::make_shared<std::int64_t>(voice->state().cloud.historySequence);
        QObject::connect(voice.get(), &NotifierBase::changed, raw, [world, raw, historySequence, voice = voice.get()] {
            const VoiceSessionState& session = voice->state();
            raw->accept(session);
            // Usage and missing transcripts of cloud turns land in the thread's history after the run.
            const std::int64_t previous = std::exchange(*historySequence, session.cloud.historySequence);
            // Read after accept(), so the refresh is judged by the conversation as this session
            // change left it.
            const auto& conversation = raw->state().conversation;
            // The new sequence is already stored by now, so an advance seen while no conversation
            // is bound is used up and does not cause a refresh later.
            if (conversation && session.snapshot && session.snapshot->has_cloud_route()
                && session.cloud.historySequence != previous && world->isOwner(*conversation)) {
                refreshCloudHistory(world, *conversation);
            }
        });
        ref.listen(capabilityRoutingScopeProvider, [world, raw] {
            const auto& conversation = raw->state().conversation;
            // Notifications that leave the scope equal to the conversation's own are passed over.
            if (conversation && world->live.read(capabilityRoutingScopeProvider) != conversation->scope) {
                launchGuarded(raw->end(accountSwitched()));
            }
        });
        CurrentProjectNotifier& project = ref.read(currentProjectProvider);
        QObject::connect(&project, &NotifierBase::changed, raw, [world, raw, voice] {
            const auto& conversation = raw->state().conversation;
            // Project changes that keep both id and thread, such as other edited fields, leave the
            // conversation running.
            if (conversation && !world->chatIsTarget(conversation->target)) {
                launchGuarded(raw->end(chatSwitched()));
                launchGuarded(voice->close(std::exception_ptr()));
            }
        });
        // The flag falls first, so anything that dispose() sets off already fails the ownership
        // test. This closure also holds a share of the controller until then.
        ref.onDispose([world, turns] {
            world->alive = false;
            turns->dispose();
        });
        return turns;
    },
    {&voiceSessionProvider, &capabilityRoutingScopeProvider, &currentProjectProvider, &messageListProvider,
        &conversationScopeProvider, &availableSkillsProvider, &firstTaskProgressControllerProvider}};

} // namespace tolvane
