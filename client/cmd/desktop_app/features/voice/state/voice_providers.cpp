/*
 * Wires the voice feature together: the media library feeds one audio endpoint, which the device
 * and session controllers share, and the speech input controller works on top of that same session
 * controller. Controllers receive their surroundings as functions, so project, consent and scope
 * are looked up when needed. Each of the two upper controllers has a shared scope cell that a
 * listener rewrites before notifying it. Project and session changes arrive through signal
 * connections, and the endpoint and controllers are disposed with their provider.
 */
#include "features/voice/state/voice_providers.h"

#include "features/voice/data/device/voice_device_grpc_gateway.h"
#include "features/voice/data/session/voice_session_grpc_gateway.h"
#include "features/voice/media/audio_device_change_hub.h"
#include "features/voice/media/loading/lazy_audio_endpoint.h"
#include "features/voice/media/loading/voice_media_library.h"
#include "features/voice/state/activation/voice_assistant_activation_provider.h"

#include "features/chat/projects/project_providers.h"
#include "features/speech/data/asr/asr_grpc_service.h"
#include "features/speech/data/cloud/voice_realtime_cloud_grpc_service.h"
#include "features/speech/data/common/speech_request_id.h"
#include "features/speech/data/kws/kws_grpc_service.h"
#include "features/speech/data/routing/speech_routing_grpc_service.h"

#include "core/async/guarded_launch.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {
// 7200 seconds is two hours, the time limit handed to an ASR model download.
constexpr std::chrono::seconds kAsrDownloadTimeout{7200};
}

// The loader is passed as a function and is not called here.
const Provider<std::shared_ptr<LazyPlatformAudio>> voiceMediaProvider{"voiceMediaProvider",
    [](Ref&) { return std::make_shared<LazyPlatformAudio>(&loadVoiceMediaFactory); }};

// The same object as voiceMediaProvider under its interface type, so users of either provider
// share one media instance.
const Provider<std::shared_ptr<PlatformAudio>> platformAudioProvider{"platformAudioProvider",
    [](Ref& ref) -> std::shared_ptr<PlatformAudio> { return ref.read(voiceMediaProvider); }, {&voiceMediaProvider}};

const Provider<std::shared_ptr<AudioEndpoint>> voiceAudioEndpointProvider{"voiceAudioEndpointProvider",
    [](Ref& ref) -> std::shared_ptr<AudioEndpoint> {
        auto media = ref.read(voiceMediaProvider);
        // The endpoint and its device change hub must work on the same media instance, hence the
        // single local.
        auto endpoint = std::make_shared<LazyAudioEndpoint>(media, std::make_shared<AudioDeviceChangeHub>(media));
        // The closure owns the endpoint, so it still exists when disposal runs; anyone who holds
        // it longer is left with a disposed endpoint.
        ref.onDispose([endpoint] { endpoint->dispose(); });
        return endpoint;
    },
    {&voiceMediaProvider}};

const Provider<std::shared_ptr<VoiceSessionGateway>> voiceSessionGatewayProvider{"voiceSessionGatewayProvider",
    [](Ref&) -> std::shared_ptr<VoiceSessionGateway> {
        return std::make_shared<VoiceSessionGrpcGateway>(NodeAgentConnector::instance());
    }};

const Provider<std::shared_ptr<VoiceDeviceGateway>> voiceDeviceGatewayProvider{"voiceDeviceGatewayProvider",
    [](Ref&) -> std::shared_ptr<VoiceDeviceGateway> {
        return std::make_shared<VoiceDeviceGrpcGateway>(NodeAgentConnector::instance());
    }};

const Provider<std::shared_ptr<VoiceDeviceController>> voiceDeviceProvider{"voiceDeviceProvider",
    [](Ref& ref) {
        // Gets the same endpoint instance that the session controller reads below, so device
        // handling and sessions act on one audio endpoint.
        auto devices = std::make_shared<VoiceDeviceController>(ref.read(voiceDeviceGatewayProvider),
            ref.read(voiceAudioEndpointProvider));
        ref.onDispose([devices] { devices->dispose(); });
        return devices;
    },
    {&voiceDeviceGatewayProvider, &voiceAudioEndpointProvider}};

// The scope is only read here, not watched: a change is passed to the existing controller by the
// listener below, so the controller can close its session itself.
const Provider<std::shared_ptr<VoiceSessionController>> voiceSessionProvider{"voiceSessionProvider",
    [](Ref& ref) {
        // The scope as it is now, not as it was when the controller was made.
        auto scope = std::make_shared<std::optional<CapabilityRoutingScope>>(ref.read(capabilityRoutingScopeProvider));
        auto consent = ref.read(audioConsentProvider);
        VoiceSessionDependencies deps;
        deps.gateway = ref.read(voiceSessionGatewayProvider);
        deps.endpoint = ref.read(voiceAudioEndpointProvider);
        deps.devices = ref.read(voiceDeviceProvider);
        deps.loadPolicy = [] { return SpeechRoutingGrpcService::instance().getPolicy(); };
        // Asked on each call, so a consent given or withdrawn later counts without rebuilding the
        // controller.
        deps.voiceConsentAccepted = [consent] { return consent->isAccepted(AudioConsentFeature::voice); };
        // The closure shares ownership of the cell, so it stays readable as long as the controller
        // keeps its dependencies, and it returns whatever the listener wrote last.
        deps.currentScope = [scope] { return *scope; };
        deps.requestIds = newSpeechRequestId;
        deps.cloud = std::make_shared<VoiceRealtimeCloudGrpcService>(NodeAgentConnector::instance());
        CurrentProjectNotifier& project = ref.read(currentProjectProvider);
        // Captures the project notifier by reference, so that notifier must outlive the
        // controller. Having no current project is a normal case and gives nullopt.
        deps.currentWorkspace = [&project]() -> std::optional<VoiceCloudWorkspace> {
            const ChatProject* current = project.project();
            if (!current) {
                return std::nullopt;
            }
            return VoiceCloudWorkspace{current->id, current->threadId};
        };
        auto voice = std::make_shared<VoiceSessionController>(std::move(deps));
        // The controller is the context object, so Qt drops the connection when it is destroyed.
        // The lambda holds a raw pointer because an owning one, stored in the connection, would
        // keep the controller alive for as long as the project notifier.
        QObject::connect(&project, &NotifierBase::changed, voice.get(), [voice = voice.get()] { voice->workspaceChanged(); });
        // A session of the previous account or space is closed with its reason, not rebuilt away.
        ref.listen(capabilityRoutingScopeProvider, [scope, live = ref, target = voice.get()]() mutable {
            *scope = live.read(capabilityRoutingScopeProvider);
            // The cell is written first, so a currentScope() call made from within scopeChanged
            // already gets the new scope.
            target->scopeChanged(*scope);
        });
        // Owns the controller, unlike the raw pointers above, so it cannot be destroyed before
        // dispose() has run.
        ref.onDispose([voice] { voice->dispose(); });
        return voice;
    },
    {&capabilityRoutingScopeProvider, &audioConsentProvider, &voiceSessionGatewayProvider, &voiceAudioEndpointProvider,
        &voiceDeviceProvider, &currentProjectProvider}};

// Builds speech input on the shared session controller, so a session started from here is the one
// that other users of voiceSessionProvider see. Scope, project, session and activation changes are
// forwarded to the one controller rather than causing a rebuild.
const Provider<std::shared_ptr<SpeechInputController>> speechInputProvider{"speechInputProvider",
    [](Ref& ref) {
        auto voice = ref.read(voiceSessionProvider);
        auto scope = std::make_shared<std::optional<CapabilityRoutingScope>>(ref.read(capabilityRoutingScopeProvider));
        CurrentProjectNotifier& project = ref.read(currentProjectProvider);
        SpeechInputDependencies deps;
        // A coroutine lambda reads its captures from the closure object, not from the coroutine
        // frame. The function stored in deps must therefore stay alive until a pending start has
        // finished, since voice is used after the await.
        deps.startVoiceSession = [voice, &project](sp::VoiceRealtimePurpose purpose, bool continuous,
                                     CapabilityRoutingScope expected,
                                     std::optional<SpeechSessionTarget> target) -> QCoro::Task<VoiceSessionState> {
            const ChatProject* current = project.project();
            // An explicit target wins over the open project. With target p1/t1 while p2/t2 is
            // open, the session starts on p1/t1; without a target it starts on p2/t2, and with
            // neither both ids are empty. The ids are copied before the await, so switching
            // projects during the start does not redirect it.
            const QString projectId = target ? target->projectId : current ? current->id : QString();
            const QString threadId = target ? target->threadId : current ? current->threadId : QString();
            auto starting = voice->start(continuous, projectId, purpose, threadId, expected);
            co_await std::move(starting);
            // Read after the start has finished, so the caller gets the resulting state and not
            // the one from before the call.
            co_return voice->state();
        };
        // The null exception pointer marks an ordinary close that carries no error.
        deps.closeVoiceSession = [voice] { return voice->close(std::exception_ptr()); };
        // This cell is separate from the session controller's and is kept up to date by this
        // provider's own listener.
        deps.currentScope = [scope] { return *scope; };
        // Read at each check; a controller kept past its provider sees no profile.
        auto alive = std::make_shared<bool>(true);
        ref.onDispose([alive] { *alive = false; });
        deps.currentProfile = [live = ref, alive]() mutable -> std::optional<ProfileIdentityScope> {
            return *alive ? live.peek(profileIdentityScopeProvider) : std::nullopt;
        };
        // The null character keeps the two ids apart: project "a" with thread "bc" and project
        // "ab" with thread "c" would otherwise both give "abc". An empty key means that no project
        // is open.
        deps.currentProjectKey = [&project] {
            const ChatProject* current = project.project();
            return current ? current->id + QChar(u'\0') + current->threadId : QString();
        };
        deps.asrCapabilities = [] { return AsrGrpcService::instance().getASRCapabilities(std::chrono::seconds(5)); };
        deps.kwsCapabilities = [] { return KwsGrpcService::instance().getKWSCapabilities(); };
        deps.validateWakeWord = [](std::string modelId, QString phrase) {
            return KwsGrpcService::instance().validateWakeWord(std::move(modelId), std::move(phrase));
        };
        // The handle is type-erased, so the controller can own it without knowing its class;
        // shared_ptr<void> still runs the original deleter when the last owner lets go.
        deps.downloadASRModel = [](std::string modelId,
                                    SpeechStreamHandlers<sp::ASRModelDownloadProgress> handlers) -> std::shared_ptr<void> {
            return AsrGrpcService::instance().downloadASRModel(std::move(modelId), kAsrDownloadTimeout, std::move(handlers));
        };
        deps.downloadKWSModel = [](std::string modelId,
                                    SpeechStreamHandlers<sp::KWSModelDownloadProgress> handlers) -> std::shared_ptr<void> {
            return KwsGrpcService::instance().downloadKWSModel(std::move(modelId), std::move(handlers));
        };
        deps.cancelKWSModelDownload = [](std::string operationId, std::string modelId) {
            return KwsGrpcService::instance().cancelKWSModelDownload(std::move(operationId), std::move(modelId));
        };
        deps.settingsStore = std::make_shared<PreferencesSpeechInputSettingsStore>();
        deps.startWakeWordSession = [](WakeWordSessionStart start) {
            return KwsGrpcService::instance().startWakeWordSession(std::move(start));
        };
        deps.watchWakeWordSession = [](std::string wakeSessionId,
                                        SpeechStreamHandlers<sp::WakeWordSessionEvent> handlers) -> std::shared_ptr<void> {
            return KwsGrpcService::instance().watchWakeWordSession(std::move(wakeSessionId), std::move(handlers));
        };
        deps.stopWakeWordSession = [](std::string wakeSessionId) {
            return KwsGrpcService::instance().stopWakeWordSession(std::move(wakeSessionId));
        };
        auto speech = std::make_shared<SpeechInputController>(std::move(deps));
        // Passes on every session change. The raw voice pointer is valid inside the slot because
        // voice is the sender, and the connection ends when either object is destroyed.
        QObject::connect(voice.get(), &NotifierBase::changed, speech.get(),
            [speech = speech.get(), voice = voice.get()] { speech->acceptSessionState(voice->state()); });
        QObject::connect(&project, &NotifierBase::changed, speech.get(), [speech = speech.get()] { speech->projectChanged(); });
        ref.listen(capabilityRoutingScopeProvider, [scope, live = ref, speech = speech.get()]() mutable {
            *scope = live.read(capabilityRoutingScopeProvider);
            // Takes no argument: the new scope is available through currentScope, which is why the
            // cell has to be written before this call.
            speech->scopeChanged();
        });
        // Speech input stops whenever the assistant is switched off.
        ref.listen(voiceAssistantActivationProvider, [live = ref, speech = speech.get()]() mutable {
            // Any change of the activation state lands here, but only a disabled state acts;
            // switching the assistant on does not start speech input from this listener.
            if (!live.read(voiceAssistantActivationProvider).state().enabled) {
                // stop() is asynchronous and a listener cannot await it, so the task is launched
                // on its own.
                launchGuarded(speech->stop());
            }
        });
        // Holds the last guaranteed reference until dispose() has run, while the connections and
        // listeners above use raw pointers only.
        ref.onDispose([speech] { speech->dispose(); });
        return speech;
    },
    {&voiceSessionProvider, &capabilityRoutingScopeProvider, &currentProjectProvider, &voiceAssistantActivationProvider}};

} // namespace tolvane
