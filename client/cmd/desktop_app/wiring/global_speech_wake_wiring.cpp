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

QString scopeKey(const std::optional<CapabilityRoutingScope>& scope)
{
    if (!scope) {
        return {};
    }
    return scope->profileId + QChar(0) + QString::number(scope->profileGeneration) + QChar(0) + scope->spaceId
        + QChar(0) + QString::number(scope->spaceRevision);
}

QString profileKey(const ProfileIdentityScope& scope)
{
    return scope.profileId + QChar(0) + QString::number(scope.profileGeneration);
}

void throwOwnerMissing() { throw StateError(QStringLiteral("语音启动期间账户或 Space 已切换")); }

// Keeps the listener's subscriptions alive with it.
class ListenerSubscriptions : public QObject {
public:
    using QObject::QObject;
    std::vector<Subscription> subscriptions;
};

} // namespace

QWidget* wrapInGlobalSpeechWakeListener(QWidget* child, ProviderContainer& scope)
{
    ProviderContainer* root = &scope;
    std::shared_ptr<SpeechInputController> speech = scope.read(speechInputProvider);
    std::shared_ptr<VoiceSessionController> voice = scope.read(voiceSessionProvider);
    std::shared_ptr<AudioConsentService> consent = scope.read(audioConsentProvider);
    std::shared_ptr<VoiceTurnController> turns = scope.read(voiceTurnProvider);
    // Rebuilt for every profile scope, so always read afresh.
    const auto switches = [root]() -> const VoiceAssistantActivationState& {
        return root->read(voiceAssistantActivationProvider).state();
    };
    auto resolved = std::make_shared<std::optional<ChatProject>>();

    GlobalSpeechWakeListenerDependencies deps;
    auto& s = deps.sync;
    s.voiceConsentAccepted = [consent]() { return consent->isAccepted(AudioConsentFeature::voice); };
    s.hasRoutingScope = [root] { return root->read(capabilityRoutingScopeProvider).has_value(); };
    s.assistantEnabled = [switches] { return switches().enabled; };
    s.wakeEnabled = [switches] { return switches().wakeEnabled; };
    s.conversationBound = [turns] { return turns->state().bound(); };
    s.loadSettings = [speech] { speech->loadSettings(); };
    s.initializeSpeech = [speech] { return speech->initialize(); };
    s.speechIdle = [speech] { return speech->mode() == SpeechInputMode::idle; };
    s.startWakeWordListening = [speech](std::function<void()> onDetected) {
        return speech->startWakeWordListening(std::move(onDetected));
    };
    s.endConversation = [turns] {
        if (turns->state().bound()) {
            launchGuarded(turns->end());
        }
    };
    s.stopSpeech = [speech] { return speech->stop(true, true); };

    auto& w = deps.start;
    w.conversationBound = s.conversationBound;
    w.currentOwner = [root, switches]() -> std::optional<GlobalSpeechWakeOwner> {
        const std::optional<CapabilityRoutingScope> routing = root->read(capabilityRoutingScopeProvider);
        const std::optional<ProfileIdentityScope> profile = root->read(profileIdentityScopeProvider);
        const AsyncValue<AuthStatus>& auth = root->read(authStatusProvider).state();
        const VoiceAssistantActivationState& activation = switches();
        if (!routing || !profile || !activation.enabled || activation.scope != profile || !auth.hasValue()
            || !auth.value().isLoggedIn || auth.value().userId.trimmed().isEmpty()) {
            return std::nullopt;
        }
        return GlobalSpeechWakeOwner{scopeKey(routing), profileKey(*profile), auth.value().userId, routing->spaceId};
    };
    // The voice LLM: the one chosen in the voice settings, else the current project's when usable.
    w.chooseVoiceProvider = [root]() -> QCoro::Task<QString> {
        const std::optional<CapabilityRoutingScope> routing = root->read(capabilityRoutingScopeProvider);
        if (!routing) {
            co_return QString();
        }
        const ChatProject* project = root->read(currentProjectProvider).project();
        const VoiceLLMResolver resolve = root->read(voiceLLMResolverProvider);
        try {
            auto resolving = resolve(*routing, project ? project->providerId : QString());
            const RoutingTarget target = co_await std::move(resolving);
            co_return target.providerId;
        } catch (const VoiceLocalModelRequired&) {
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
        co_return GlobalSpeechWakeProject{(*resolved)->id, (*resolved)->threadId};
    };
    w.openProject = [root, resolved](const GlobalSpeechWakeProject&) {
        root->read(currentProjectProvider).setProject(*resolved);
        root->read(appRouterProvider)->go(QStringLiteral("/llm"));
    };
    w.stopSpeech = s.stopSpeech;
    w.startTranscription = [root, speech](const SpeechSessionTarget& target) {
        // Transcripts reach the conversation through the voice session state.
        return speech->startTranscription([](QString) {}, target, root->read(profileIdentityScopeProvider));
    };
    w.startCloud = [root, voice, window = QPointer<QWidget>(child)](const GlobalSpeechWakeProject& project,
                       const GlobalSpeechCloudTarget& target, std::function<void()> ownerCheck) -> QCoro::Task<bool> {
        const std::optional<CapabilityRoutingScope> routing = root->read(capabilityRoutingScopeProvider);
        if (!routing) {
            throwOwnerMissing();
        }
        CloudVoiceConsent consent = [window, ownerCheck](sp::VoiceCloudConsentChallenge challenge) -> QCoro::Task<bool> {
            ownerCheck();
            co_return co_await confirmCloudVoice(window ? window->window() : nullptr, std::move(challenge));
        };
        auto starting = voice->startCloud(std::move(consent), *routing, target.modelId, project.projectId,
            target.providerId, project.threadId);
        co_await std::move(starting);
        // A decline closes the session quietly: no snapshot and no error are left.
        const VoiceSessionState& state = voice->state();
        co_return state.snapshot.has_value() || state.error != nullptr;
    };
    w.confirmedSession = [voice]() -> std::optional<GlobalSpeechWakeConversation> {
        const VoiceSessionState& state = voice->state();
        if (!state.snapshot || !state.ready()) {
            return std::nullopt;
        }
        GlobalSpeechWakeConversation conversation;
        conversation.owner.userId = QString::fromStdString(state.snapshot->authority().user_id());
        conversation.sessionId = QString::fromStdString(state.snapshot->session_id());
        conversation.sessionGeneration = QString::fromStdString(state.snapshot->session_generation());
        return conversation;
    };
    w.bind = [root, turns, voice](const GlobalSpeechWakeConversation& started) {
        const std::optional<CapabilityRoutingScope> routing = root->read(capabilityRoutingScopeProvider);
        if (!routing) {
            throwOwnerMissing();
        }
        VoiceConversationIdentity conversation;
        conversation.scope = *routing;
        conversation.target = {started.owner.spaceId, started.project.projectId, started.project.threadId};
        conversation.sessionId = started.sessionId.toStdString();
        conversation.sessionGeneration = started.sessionGeneration.toStdString();
        conversation.providerId = started.providerId;
        turns->bind(conversation, voice->state());
    };
    // The start has published the failure already; an unbound controller has nothing to end.
    w.endConversation = [turns](std::exception_ptr error) {
        if (turns->state().bound()) {
            launchGuarded(turns->end(error));
        }
    };

    deps.publishError = [root](std::exception_ptr error, bool answerGenerated) {
        const QString message = answerGenerated
            ? tolvane::tr(QStringLiteral("llm.voice.status.tts_failed"), QStringLiteral("回答已生成，但本轮未能播报"))
            : publicErrorMessage(error);
        root->read(appFeedbackProvider)
            .error(message, {.dataState = answerGenerated ? AppFeedbackDataState::existingResultsPreserved
                                                          : AppFeedbackDataState::unchanged,
                                .retryState = AppFeedbackRetryState::userRetryAvailable});
    };
    deps.openSettings = [root] { root->read(appRouterProvider)->go(QStringLiteral("/settings")); };
    deps.cancelRun = [voice] { return voice->cancelRun(); };
    deps.stopPlayback = [voice] { return voice->stopPlayback(); };

    auto* listener = new GlobalSpeechWakeListener(child, std::move(deps));

    const auto enabled = [root] {
        const AsyncValue<bool>& ready = root->read(storageSetupReadyProvider).state();
        return ready.hasValue() && ready.value() && root->read(isLoggedInProvider);
    };
    listener->setWakeEnabled(enabled());
    auto* keep = new ListenerSubscriptions(listener);
    keep->subscriptions.push_back(
        scope.listen(isLoggedInProvider, listener, [listener, enabled] { listener->setWakeEnabled(enabled()); }));
    keep->subscriptions.push_back(scope.listen(
        storageSetupReadyProvider, listener, [listener, enabled] { listener->setWakeEnabled(enabled()); }));
    // A conversation belongs to the routing scope and the activation it started under.
    auto lastRouting = std::make_shared<std::optional<CapabilityRoutingScope>>(scope.read(capabilityRoutingScopeProvider));
    keep->subscriptions.push_back(scope.listen(capabilityRoutingScopeProvider, listener, [listener, root, lastRouting] {
        const std::optional<CapabilityRoutingScope> next = root->read(capabilityRoutingScopeProvider);
        listener->routingScopeChanged(std::exchange(*lastRouting, next) != next);
    }));
    auto lastActivation = std::make_shared<std::optional<ProfileIdentityScope>>(switches().scope);
    keep->subscriptions.push_back(scope.listen(voiceAssistantActivationProvider, listener, [listener, switches, lastActivation] {
        const VoiceAssistantActivationState& next = switches();
        listener->activationChanged(std::exchange(*lastActivation, next.scope) != next.scope, next.enabled);
    }));
    keep->subscriptions.push_back(
        scope.listen(profileIdentityScopeProvider, listener, [listener] { listener->requestSync(); }));
    auto lastTurn = std::make_shared<VoiceTurnState>(turns->state());
    QObject::connect(turns.get(), &NotifierBase::changed, listener, [listener, turns, lastTurn] {
        const VoiceTurnState previous = std::exchange(*lastTurn, turns->state());
        listener->turnChanged(previous, *lastTurn);
    });
    QObject::connect(speech.get(), &SpeechInputController::changed, listener, [listener, speech, turns] {
        if (speech->mode() == SpeechInputMode::idle && !listener->sync().syncing()
            && !listener->wakeStart().handling() && !turns->state().bound()) {
            QMetaObject::invokeMethod(listener, [listener] { listener->requestSync(); }, Qt::QueuedConnection);
        }
    });
    return listener;
}

} // namespace tolvane
