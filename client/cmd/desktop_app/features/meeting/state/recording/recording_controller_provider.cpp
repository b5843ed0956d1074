/*
 * Builds the audio endpoint and the recording controller for meetings and ties the controller to
 * the application state. The controller knows only its ports; here each port becomes a small
 * lambda that reads or writes one or two notifiers. The transcript hooks and translation plans are
 * not set by the provider: attachRecordingTranscript adds them to the finished controller. It has
 * to run before a bilingual recording starts, because the controller refuses such a start without
 * plans. Disposing the provider launches the controller's own teardown.
 */
#include "features/meeting/state/recording/recording_controller_provider.h"

#include "features/meeting/state/meeting_providers.h"
#include "features/meeting/state/recording/recording_providers.h"

#include "features/voice/media/audio_device_change_hub.h"
#include "features/voice/media/loading/lazy_audio_endpoint.h"
#include "features/voice/state/voice_providers.h"

#include "core/async/guarded_launch.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"

namespace tolvane {

namespace {

// A free function taking the shared_ptr by value: the parameter lives in the coroutine frame, so
// the consent service stays alive while the answer is awaited. The captures of a coroutine lambda
// would live only as long as the lambda object.
QCoro::Task<bool> meetingConsent(std::shared_ptr<AudioConsentService> consent)
{
    co_return co_await consent->isAccepted(AudioConsentFeature::meeting);
}

} // namespace

const Provider<std::shared_ptr<AudioEndpoint>> meetingAudioEndpointProvider{"meetingAudioEndpointProvider",
    [](Ref& ref) -> std::shared_ptr<AudioEndpoint> {
        // The endpoint and its device change hub are given the same media object, so both work on
        // one voice module.
        auto media = ref.read(voiceMediaProvider);
        return std::make_shared<LazyAudioEndpoint>(media, std::make_shared<AudioDeviceChangeHub>(media));
    },
    {&voiceMediaProvider}};

const Provider<std::shared_ptr<RecordingController>> recordingControllerProvider{"recordingControllerProvider",
    [](Ref& ref) -> std::shared_ptr<RecordingController> {
        auto consent = ref.read(audioConsentProvider);
        // The ports keep these plain addresses without owning the notifiers, so the notifiers must
        // outlive any use of the controller's ports, including its teardown.
        RecordingStateNotifier* state = &ref.read(recordingStateProvider);
        RecordingMeetingIdNotifier* meetingId = &ref.read(recordingMeetingIdProvider);
        RecordingLastErrorNotifier* lastError = &ref.read(recordingLastErrorProvider);
        RecordingElapsedNotifier* elapsed = &ref.read(recordingElapsedProvider);
        MeetingLiveSnapshotNotifier* snapshot = &ref.read(meetingLiveSnapshotProvider);
        SelectedAudioDeviceNotifier* input = &ref.read(selectedInputDeviceIdProvider);
        SelectedAudioDeviceNotifier* output = &ref.read(selectedOutputDeviceIdProvider);
        MeetingListNotifier* meetings = &ref.read(meetingListProvider);
        MeetingPostprocessNotifier* postprocess = &ref.read(meetingPostprocessProvider);
        MeetingLlmCorrectionNotifier* llmCorrection = &ref.read(meetingLlmCorrectionProvider);
        RecordingPorts ports;
        ports.consentAccepted = [consent] { return meetingConsent(consent); };
        MeetingAudioSettingsNotifier* settings = &ref.read(meetingAudioSettingsProvider);
        MeetingAudioDevicesNotifier* inputs = &ref.read(audioInputDevicesProvider);
        MeetingAudioDevicesNotifier* outputs = &ref.read(audioOutputDevicesProvider);
        ports.audioSettings = [settings] { return settings->state(); };
        ports.recordingLanguage = [meetings, settings](const QString& id) {
            std::optional<QString> own;
            // The list is null while it has no value. Then, as for an id that is not listed, no
            // meeting language is found and meetingRecordingLanguage gets only the audio settings
            // to decide by.
            if (const MeetingList* list = meetings->state().valueOrNull()) {
                for (const auto& meeting : *list) {
                    if (meeting.id == id)
                        own = meeting.languageCode;
                }
            }
            return meetingRecordingLanguage(own, settings->state());
        };
        ports.setDevices = [inputs, outputs](QList<MeetingAudioDevice> in, QList<MeetingAudioDevice> out) {
            // Both lists are replaced on each call, so the empty pair sent after a failed listing
            // clears old devices from both.
            inputs->setState(std::move(in));
            outputs->setState(std::move(out));
        };
        ports.setInputDeviceId = [input](std::optional<QString> id) { input->setState(std::move(id)); };
        ports.setOutputDeviceId = [output](std::optional<QString> id) { output->setState(std::move(id)); };
        ports.setState = [state](RecordingState value) { state->setState(value); };
        ports.state = [state] { return state->state(); };
        ports.setMeetingId = [meetingId](std::optional<QString> value) { meetingId->setState(std::move(value)); };
        ports.meetingId = [meetingId] { return meetingId->state(); };
        ports.setLastError = [lastError](std::optional<QString> value) { lastError->setState(std::move(value)); };
        ports.setLiveSnapshot = [snapshot](std::optional<mt::MeetingLiveSessionSnapshot> value) {
            // Publishes its own immutable copy, so listeners that keep the pointer are not
            // affected when the controller changes its snapshot. No value becomes a null pointer.
            snapshot->setState(value ? std::make_shared<const mt::MeetingLiveSessionSnapshot>(*value) : nullptr);
        };
        ports.setElapsed = [elapsed](std::int64_t ms) { elapsed->setState(ms); };
        ports.elapsed = [elapsed] { return elapsed->state(); };
        ports.inputDeviceId = [input] { return input->state(); };
        ports.outputDeviceId = [output] { return output->state(); };
        ports.setPostprocess = [postprocess](std::shared_ptr<const mt::MeetingPostprocessSnapshot> value) {
            postprocess->setState(std::move(value));
        };
        ports.postprocess = [postprocess] { return postprocess->state(); };
        ports.llmCorrection = [llmCorrection] { return llmCorrection->state(); };
        // The controller stores the gateway as a reference, not as a share, so the gateway must
        // live at least as long as the controller.
        auto controller = std::make_shared<RecordingController>(*ref.read(meetingGatewayProvider),
            ref.read(meetingAudioEndpointProvider), std::move(ports));
        // The hook is synchronous while dispose() is a coroutine, so it is launched rather than
        // awaited. The captured share keeps the controller alive for as long as the hook exists.
        ref.onDispose([controller] { launchGuarded(controller->dispose()); });
        return controller;
    },
    {&meetingGatewayProvider, &meetingAudioEndpointProvider, &audioConsentProvider}};

void attachRecordingTranscript(ProviderContainer& scope)
{
    // The hooks hold this plain pointer, so the container must outlive the last call of a hook.
    ProviderContainer* container = &scope;
    scope.read(recordingControllerProvider)
        ->setTranscriptHooks(
            [container](const UtteranceItem& item) { container->read(utteranceListProvider).appendFromEvent(item); },
            [container] {
                // The refresh runs on its own and is not waited for; the transcript is invalidated
                // at once, whatever the refresh brings.
                launchGuarded(container->read(meetingListProvider).refresh());
                container->invalidate(utteranceListProvider);
            });
    // Called when the post-processing watch reports completion; invalidating the list makes its
    // next read load the refined text.
    scope.read(recordingControllerProvider)->setPostprocessHook([container] { container->invalidate(utteranceListProvider); });
    // Plans already present are kept, so attaching again replaces the hooks but not the plans
    // object.
    if (!scope.read(recordingControllerProvider)->hasTranslationPlans())
        scope.read(recordingControllerProvider)->setTranslationPlans(std::make_shared<MeetingTranslationPlans>(scope));
}

} // namespace tolvane
