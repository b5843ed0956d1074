/*
 * Wraps a widget in the listener that starts voice conversations from a wake word, and supplies
 * everything that listener may ask of the app. The dependencies are small closures that look up
 * the current controllers at each call through one shared record, so they go on working when a new
 * routing scope replaces those controllers. A single function, follow(), refreshes that record and
 * moves the signal connections; it runs once during setup and then first in each subscription
 * callback, before the listener is told of the change. The container must outlive the listener,
 * since the closures hold a raw pointer to it.
 */
#include "wiring/global_speech_wake_wiring.h"

#include "wiring/voice_turn_provider.h"

#include "features/chat/projects/project_providers.h"
#include "features/sidebar/state/voice_interaction_project_resolver.h"
#include "features/voice/state/activation/voice_assistant_activation_provider.h"
#include "features/voice/presentation/cloud/cloud_voice_consent_dialog.h"
#include "features/voice/state/cloud/voice_cloud_selection_controller.h"
#include "features/voice/state/cloud/voice_llm_resolver.h"
#include "features/voice/state/voice_providers.h"
#include "features/voice/presentation/wake/global_speech_wake_listener.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/state/subscription.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Joins the scope's four parts with null characters, which keep neighbouring parts apart: profile
// "p1" with generation 23 and profile "p12" with generation 3 would both start with "p123" without
// them. No scope gives an empty string, which cannot equal a real key because that holds three
// separators.
QString scopeKey(const std::optional<CapabilityRoutingScope>& scope)
{
    if (!scope) {
        return {};
    }
    return scope->profileId + QChar(0) + QString::number(scope->profileGeneration) + QChar(0) + scope->spaceId
        + QChar(0) + QString::number(scope->spaceRevision);
}

// Made like the scope key but without the space, so it stays the same when only the space changes.
QString profileKey(const ProfileIdentityScope& scope)
{
    return scope.profileId + QChar(0) + QString::number(scope.profileGeneration);
}

// Used when the routing scope has disappeared in the middle of a start. Thrown inside a coroutine
// it reaches whoever awaits the task; from a plain callback it goes straight to the caller.
void throwOwnerMissing() { throw StateError(QStringLiteral("语音启动期间账户或 Space 已切换")); }

// Keeps the listener's subscriptions alive with it.
class ListenerSubscriptions : public QObject {
public:
    using QObject::QObject;
    std::vector<Subscription> subscriptions;
};

// The calls on a controller as coroutines that hold it: a new routing scope makes new controllers
// and releases the old ones, maybe while a call on one still runs.
QCoro::Task<void> initializeOn(std::shared_ptr<SpeechInputController> speech)
{
    auto initializing = speech->initialize();
    co_await std::move(initializing);
}

QCoro::Task<void> listenForWakeWordOn(std::shared_ptr<SpeechInputController> speech, std::function<void()> onDetected)
{
    auto starting = speech->startWakeWordListening(std::move(onDetected));
    co_await std::move(starting);
}

QCoro::Task<void> stopClearedOn(std::shared_ptr<SpeechInputController> speech)
{
    auto stopping = speech->stop(true, true);
    co_await std::move(stopping);
}

QCoro::Task<void> transcribeOn(std::shared_ptr<SpeechInputController> speech, SpeechSessionTarget target,
    std::optional<ProfileIdentityScope> profile)
{
    // Transcripts reach the conversation through the voice session state.
    auto starting = speech->startTranscription([](QString) {}, std::move(target), std::move(profile));
    co_await std::move(starting);
}

// `error` is null for an end that is not a failure, as the sync side passes it, and carries the
// cause when a start has failed.
QCoro::Task<void> endOn(std::shared_ptr<VoiceTurnController> turns, std::exception_ptr error)
{
    auto ending = turns->end(error);
    co_await std::move(ending);
}

QCoro::Task<void> cancelRunOn(std::shared_ptr<VoiceSessionController> voice)
{
    auto cancelling = voice->cancelRun();
    co_await std::move(cancelling);
}

QCoro::Task<void> stopPlaybackOn(std::shared_ptr<VoiceSessionController> voice)
{
    auto stopping = voice->stopPlayback();
    co_await std::move(stopping);
}

// The voice controllers of the routing scope in force. They read the scope, so every new one (a
// sign-in, another space) makes them anew and ends the old ones: the listener, which lasts as long
// as the app, follows each new one. Held once, they were those of the scope at start-up, whose
// wake-word start then failed for ever. Read again only from the container's listen() callbacks,
// which come once an old controller is gone: a controller's own signals may come while it is
// being disposed, when its providers may not be read.
struct VoiceControllersInForce {
    // The three controllers are null until follow() has run for the first time, and the accessors
    // built on this record do not check for that.
    std::shared_ptr<SpeechInputController> speech;
    std::shared_ptr<VoiceSessionController> voice;
    std::shared_ptr<VoiceTurnController> turns;
    // The connections are kept so that the link to a replaced controller can be cut.
    QMetaObject::Connection speechChanged;
    QMetaObject::Connection turnsChanged;
    // The turn state as of the last change. The changed signal carries no earlier state, so it is
    // remembered here to give the listener both the old and the new one.
    VoiceTurnState lastTurn;
};

} // namespace

// Returns the listener, built around `child`, for the caller to use in the child's place. The
// closures are made while the record of controllers is still empty; follow() fills it before
// setWakeEnabled() is called, and that order has to stay.
QWidget* wrapInGlobalSpeechWakeListener(QWidget* child, ProviderContainer& scope)
{
    ProviderContainer* root = &scope;
    // Read once and held for as long as the closure using it, unlike the activation switches
    // below.
    std::shared_ptr<AudioConsentService> consent = scope.read(audioConsentProvider);
    // Rebuilt for every profile scope, so always read afresh.
    const auto switches = [root]() -> const VoiceAssistantActivationState& {
        // The reference points into the provider's present state, so it should be used at once and
        // not kept across a change of provider.
        return root->read(voiceAssistantActivationProvider).state();
    };
    auto inForce = std::make_shared<VoiceControllersInForce>();
    const auto speechNow = [inForce] { return inForce->speech; };
    const auto voiceNow = [inForce] { return inForce->voice; };
    const auto turnsNow = [inForce] { return inForce->turns; };
    // The start knows a project only by its id and thread id, while opening it takes the whole
    // ChatProject. resolveProject leaves the full one here and openProject picks it up.
    auto resolved = std::make_shared<std::optional<ChatProject>>();

    GlobalSpeechWakeListenerDependencies deps;
    auto& s = deps.sync;
    s.voiceConsentAccepted = [consent]() { return consent->isAccepted(AudioConsentFeature::voice); };
    s.hasRoutingScope = [root] { return root->read(capabilityRoutingScopeProvider).has_value(); };
    s.assistantEnabled = [switches] { return switches().enabled; };
    s.wakeEnabled = [switches] { return switches().wakeEnabled; };
    s.conversationBound = [turnsNow] { return turnsNow()->state().bound(); };
    s.loadSettings = [speechNow] { speechNow()->loadSettings(); };
    s.initializeSpeech = [speechNow] { return initializeOn(speechNow()); };
    s.speechIdle = [speechNow] { return speechNow()->mode() == SpeechInputMode::idle; };
    s.startWakeWordListening = [speechNow](std::function<void()> onDetected) {
        return listenForWakeWordOn(speechNow(), std::move(onDetected));
    };
    s.endConversation = [turnsNow] {
        // Held in a local so that the check and the end concern the same controller, even if a new
        // one comes into force in between.
        std::shared_ptr<VoiceTurnController> turns = turnsNow();
        if (turns->state().bound()) {
            // The end is launched and not awaited, so the caller goes on while it is still
            // running. With nothing bound, no end is started.
            launchGuarded(endOn(turns, nullptr));
        }
    };
    s.stopSpeech = [speechNow] { return stopClearedOn(speechNow()); };

    auto& w = deps.start;
    // Copies the closure set on the sync side, so this must come after that assignment; stopSpeech
    // further down is shared in the same way.
    w.conversationBound = s.conversationBound;
    w.currentOwner = [root, switches]() -> std::optional<GlobalSpeechWakeOwner> {
        const std::optional<CapabilityRoutingScope> routing = root->read(capabilityRoutingScopeProvider);
        const std::optional<ProfileIdentityScope> profile = root->read(profileIdentityScopeProvider);
        const AsyncValue<AuthStatus>& auth = root->read(authStatusProvider).state();
        const VoiceAssistantActivationState& activation = switches();
        // An owner exists only if all of these agree. The activation must belong to the current
        // profile, which rules out switches left from an earlier one, and hasValue() has to come
        // before value(), because the sign-in state may still be loading. A blank user id counts
        // as signed out.
        if (!routing || !profile || !activation.enabled || activation.scope != profile || !auth.hasValue()
            || !auth.value().isLoggedIn || auth.value().userId.trimmed().isEmpty()) {
            return std::nullopt;
        }
        // The two keys are strings to compare, while the space id is kept by itself as well
        // because bind() needs it for the conversation's target.
        return GlobalSpeechWakeOwner{scopeKey(routing), profileKey(*profile), auth.value().userId, routing->spaceId};
    };
    // The voice LLM: the one chosen in the voice settings, else the current project's when usable.
    w.chooseVoiceProvider = [root]() -> QCoro::Task<QString> {
        const std::optional<CapabilityRoutingScope> routing = root->read(capabilityRoutingScopeProvider);
        if (!routing) {
            co_return QString();
        }
        // The pointer belongs to the provider and is used only to build the resolver's argument,
        // before this coroutine can suspend. Without a project the resolver gets an empty provider
        // id.
        const ChatProject* project = root->read(currentProjectProvider).project();
        const VoiceLLMResolver resolve = root->read(voiceLLMResolverProvider);
        try {
            auto resolving = resolve(*routing, project ? project->providerId : QString());
            const RoutingTarget target = co_await std::move(resolving);
            co_return target.providerId;
        } catch (const VoiceLocalModelRequired&) {
            // Only the missing local model becomes an empty id, the same answer as for a missing
            // scope. Any other error passes through to whoever awaits this.
            co_return QString();
        }
    };
    w.cloudTarget = [root]() -> std::optional<GlobalSpeechCloudTarget> {
        const std::optional<RoutingTarget>& cloud = root->read(voiceCloudSelectionProvider).state().cloudTarget;
        if (!cloud) {
            return std::nullopt;
        }
        return GlobalSpeechCloudTarget{cloud->providerId, cloud->modelId};
    };
    w.resolveProject = [root, resolved](QString providerId, QString spaceId) -> QCoro::Task<GlobalSpeechWakeProject> {
        const VoiceInteractionProjectResolver resolve = root->read(voiceInteractionProjectResolverProvider);
        auto resolving = resolve(std::move(providerId), std::move(spaceId));
        *resolved = co_await std::move(resolving);
        // Only the two ids are handed back. The full project stays in the shared slot until the
        // next resolution overwrites it.
        co_return GlobalSpeechWakeProject{(*resolved)->id, (*resolved)->threadId};
    };
    w.openProject = [root, resolved](const GlobalSpeechWakeProject&) {
        // The argument is ignored in favour of the project stored by resolveProject, which
        // therefore must have finished first. The project is set before the route changes, so the
        // page opened by the route finds it already current.
        root->read(currentProjectProvider).setProject(*resolved);
        root->read(appRouterProvider)->go(QStringLiteral("/llm"));
    };
    w.stopSpeech = s.stopSpeech;
    w.startTranscription = [root, speechNow](const SpeechSessionTarget& target) {
        // The profile is read when transcription starts, not when the closure was made, so it is
        // the one in force at that moment.
        return transcribeOn(speechNow(), target, root->read(profileIdentityScopeProvider));
    };
    w.startCloud = [root, inForce, window = QPointer<QWidget>(child)](const GlobalSpeechWakeProject& project,
                       const GlobalSpeechCloudTarget& target, std::function<void()> ownerCheck) -> QCoro::Task<bool> {
        // Holding this controller in the coroutine keeps it alive through the wait and makes the
        // state read afterwards its own, even if another has come into force by then.
        const std::shared_ptr<VoiceSessionController> voice = inForce->voice;
        const std::optional<CapabilityRoutingScope> routing = root->read(capabilityRoutingScopeProvider);
        if (!routing) {
            throwOwnerMissing();
        }
        CloudVoiceConsent consent = [window, ownerCheck](sp::VoiceCloudConsentChallenge challenge) -> QCoro::Task<bool> {
            // The owner is checked before the dialog is shown, so if the check throws, nobody is
            // asked to consent on behalf of an owner who is no longer current.
            ownerCheck();
            co_return co_await confirmCloudVoice(window ? window->window() : nullptr, std::move(challenge));
        };
        auto starting = voice->startCloud(std::move(consent), *routing, target.modelId, project.projectId,
            target.providerId, project.threadId);
        co_await std::move(starting);
        // A decline closes the session quietly: no snapshot and no error are left.
        const VoiceSessionState& state = voice->state();
        // False is left for a decline alone. A snapshot gives true, and so does an error without a
        // snapshot, so a failed start is not mistaken for a user who said no.
        co_return state.snapshot.has_value() || state.error != nullptr;
    };
    w.confirmedSession = [voiceNow]() -> std::optional<GlobalSpeechWakeConversation> {
        const std::shared_ptr<VoiceSessionController> voice = voiceNow();
        const VoiceSessionState& state = voice->state();
        // A snapshot by itself is not enough: until the session is ready as well, there is no
        // confirmed session to report.
        if (!state.snapshot || !state.ready()) {
            return std::nullopt;
        }
        // Only the user id, session id and session generation are filled in from the snapshot.
        // bind() also reads the space id, the project and the provider id, so the caller has to
        // add those first.
        GlobalSpeechWakeConversation conversation;
        conversation.owner.userId = QString::fromStdString(state.snapshot->authority().user_id());
        conversation.sessionId = QString::fromStdString(state.snapshot->session_id());
        conversation.sessionGeneration = QString::fromStdString(state.snapshot->session_generation());
        return conversation;
    };
    w.bind = [root, turnsNow, voiceNow](const GlobalSpeechWakeConversation& started) {
        const std::optional<CapabilityRoutingScope> routing = root->read(capabilityRoutingScopeProvider);
        if (!routing) {
            throwOwnerMissing();
        }
        // The scope is the one in force now, while the target, session and provider come from the
        // conversation that was started.
        VoiceConversationIdentity conversation;
        conversation.scope = *routing;
        conversation.target = {started.owner.spaceId, started.project.projectId, started.project.threadId};
        conversation.sessionId = started.sessionId.toStdString();
        conversation.sessionGeneration = started.sessionGeneration.toStdString();
        conversation.providerId = started.providerId;
        // The voice state is read at the moment of binding, so the turn controller starts from
        // what the session has reached by then.
        turnsNow()->bind(conversation, voiceNow()->state());
    };
    // The start has published the failure already; an unbound controller has nothing to end.
    w.endConversation = [turnsNow](std::exception_ptr error) {
        std::shared_ptr<VoiceTurnController> turns = turnsNow();
        if (turns->state().bound()) {
            launchGuarded(endOn(turns, error));
        }
    };

    deps.publishError = [root](std::exception_ptr error, bool answerGenerated) {
        // When the answer exists and only its playback failed, a fixed message says so and the
        // error's own text is not used. The same flag tells the feedback that the existing results
        // were kept; otherwise the data counts as unchanged.
        const QString message = answerGenerated
            ? tolvane::tr(QStringLiteral("llm.voice.status.tts_failed"), QStringLiteral("回答已生成，但本轮未能播报"))
            : publicErrorMessage(error);
        root->read(appFeedbackProvider)
            .error(message, {.dataState = answerGenerated ? AppFeedbackDataState::existingResultsPreserved
                                                          : AppFeedbackDataState::unchanged,
                                .retryState = AppFeedbackRetryState::userRetryAvailable});
    };
    deps.openSettings = [root] { root->read(appRouterProvider)->go(QStringLiteral("/settings")); };
    deps.cancelRun = [voiceNow] { return cancelRunOn(voiceNow()); };
    deps.stopPlayback = [voiceNow] { return stopPlaybackOn(voiceNow()); };

    // The dependencies are moved away here, so everything reached through `s` and `w` has to be
    // set before this line.
    auto* listener = new GlobalSpeechWakeListener(child, std::move(deps));

    // Follows the controllers in force: a new turn controller's changes move the card and a new
    // speech input's idleness runs a pass; an old one's say nothing any more.
    const auto follow = [root, inForce, listener] {
        // No signal of the voice controller is connected here, so replacing the pointer is enough.
        // The other two need their connections moved.
        inForce->voice = root->read(voiceSessionProvider);
        // Many subscriptions call follow(), often with the same controllers still in force.
        // Comparing pointers makes those calls harmless: without it each one would reconnect and
        // reset the remembered turn state.
        if (std::shared_ptr<VoiceTurnController> turns = root->read(voiceTurnProvider); turns != inForce->turns) {
            // A replaced controller may live on in a coroutine that still holds it, so its signals
            // have to be cut off explicitly. On the first run the handle is empty and the call
            // does nothing.
            QObject::disconnect(inForce->turnsChanged);
            inForce->turns = turns;
            // Starting from the new controller's own state keeps its first change from being
            // compared with the last state of the old controller.
            inForce->lastTurn = turns->state();
            inForce->turnsChanged = QObject::connect(turns.get(), &NotifierBase::changed, listener,
                [listener, inForce, raw = turns.get()] {
                    // The handler keeps only a raw pointer, because a shared one would keep an old
                    // controller alive through its own connection. The pointer is compared before
                    // use, so a controller no longer in force is ignored.
                    if (raw == inForce->turns.get()) {
                        // std::exchange stores the new state and returns the one it replaces,
                        // which gives the listener the two sides of the change.
                        const VoiceTurnState previous = std::exchange(inForce->lastTurn, raw->state());
                        listener->turnChanged(previous, inForce->lastTurn);
                    }
                });
        }
        // The turn controller is handled before this one because the handler below reads
        // inForce->turns, which must be set by then.
        if (std::shared_ptr<SpeechInputController> speech = root->read(speechInputProvider); speech != inForce->speech) {
            QObject::disconnect(inForce->speechChanged);
            inForce->speech = speech;
            inForce->speechChanged = QObject::connect(speech.get(), &SpeechInputController::changed, listener,
                [listener, inForce, raw = speech.get()] {
                    // Idleness alone is no reason for a pass: a running sync, a wake being handled
                    // or a bound conversation can each leave the input idle for a while, and a
                    // pass then would interfere with them.
                    if (raw == inForce->speech.get() && raw->mode() == SpeechInputMode::idle && !listener->sync().syncing()
                        && !listener->wakeStart().handling() && !inForce->turns->state().bound()) {
                        // The call is queued so that the pass starts from the event loop and not
                        // from within the controller's own change signal. With the listener as its
                        // context, the call is dropped if the listener is deleted first.
                        QMetaObject::invokeMethod(listener, [listener] { listener->requestSync(); }, Qt::QueuedConnection);
                    }
                });
        }
    };
    // The first run fills in the controllers that the accessors above hand out; before it they
    // would return null.
    follow();

    const auto enabled = [root] {
        const AsyncValue<bool>& ready = root->read(storageSetupReadyProvider).state();
        // While the storage check is loading or has failed there is no value, and that counts as
        // not ready.
        return ready.hasValue() && ready.value() && root->read(isLoggedInProvider);
    };
    listener->setWakeEnabled(enabled());
    auto* keep = new ListenerSubscriptions(listener);
    // The providers differ in type, so the list holds pointers to their common base.
    for (const ProviderBase* controller :
        std::initializer_list<const ProviderBase*>{&speechInputProvider, &voiceSessionProvider, &voiceTurnProvider}) {
        keep->subscriptions.push_back(scope.listen(*controller, listener, follow));
    }
    // follow() comes first here and in the callbacks below, so that whatever the listener starts
    // in response already uses the new controllers.
    keep->subscriptions.push_back(scope.listen(isLoggedInProvider, listener, [listener, enabled, follow] {
        follow();
        listener->setWakeEnabled(enabled());
    }));
    keep->subscriptions.push_back(scope.listen(storageSetupReadyProvider, listener, [listener, enabled, follow] {
        follow();
        listener->setWakeEnabled(enabled());
    }));
    // A conversation belongs to the routing scope and the activation it started under.
    auto lastRouting = std::make_shared<std::optional<CapabilityRoutingScope>>(scope.read(capabilityRoutingScopeProvider));
    keep->subscriptions.push_back(scope.listen(capabilityRoutingScopeProvider, listener, [listener, root, lastRouting, follow] {
        follow();
        const std::optional<CapabilityRoutingScope> next = root->read(capabilityRoutingScopeProvider);
        // std::exchange stores the new scope and returns the old one, so the listener hears true
        // only for a real change: from space "s1" to "s2" gives true, a repeated notice for "s1"
        // gives false. The remembered value starts as the scope at setup, so the first notice is
        // judged correctly too.
        listener->routingScopeChanged(std::exchange(*lastRouting, next) != next);
    }));
    auto lastActivation = std::make_shared<std::optional<ProfileIdentityScope>>(switches().scope);
    keep->subscriptions.push_back(
        scope.listen(voiceAssistantActivationProvider, listener, [listener, switches, lastActivation, follow] {
            follow();
            const VoiceAssistantActivationState& next = switches();
            // Turning the assistant off within one profile reports no scope change but enabled as
            // false; a change of profile reports true together with the new profile's switch.
            listener->activationChanged(std::exchange(*lastActivation, next.scope) != next.scope, next.enabled);
        }));
    // There is no comparison with an earlier profile here: each notice asks for a pass.
    keep->subscriptions.push_back(scope.listen(profileIdentityScopeProvider, listener, [listener, follow] {
        follow();
        listener->requestSync();
    }));
    return listener;
}

} // namespace tolvane
