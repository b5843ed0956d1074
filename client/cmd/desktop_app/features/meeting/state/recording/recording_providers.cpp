/*
 * Defines the recording state as namespace-level provider constants, each pairing a name with a
 * factory that makes the notifier and its starting value. The factories ignore their Ref except
 * the one for the translation original, which ties its holder to the capability routing scope. The
 * header's extern declarations must stay visible here, since a const at namespace scope otherwise
 * has internal linkage and other units could not link to it.
 */
#include "features/meeting/state/recording/recording_providers.h"

#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

const NotifierProvider<RecordingStateNotifier> recordingStateProvider{"recordingStateProvider",
    [](Ref&) { return std::make_unique<RecordingStateNotifier>(RecordingState::idle); }};

const NotifierProvider<RecordingMeetingIdNotifier> recordingMeetingIdProvider{"recordingMeetingIdProvider",
    [](Ref&) { return std::make_unique<RecordingMeetingIdNotifier>(); }};

const NotifierProvider<RecordingLastErrorNotifier> recordingLastErrorProvider{"recordingLastErrorProvider",
    [](Ref&) { return std::make_unique<RecordingLastErrorNotifier>(); }};

const NotifierProvider<RecordingElapsedNotifier> recordingElapsedProvider{"recordingElapsedProvider",
    [](Ref&) { return std::make_unique<RecordingElapsedNotifier>(0); }};

const NotifierProvider<MeetingLiveSnapshotNotifier> meetingLiveSnapshotProvider{"meetingLiveSnapshotProvider",
    [](Ref&) { return std::make_unique<MeetingLiveSnapshotNotifier>(); }};

// Input and output share one notifier type; the separate constants are what keep the two choices
// apart.
const NotifierProvider<SelectedAudioDeviceNotifier> selectedInputDeviceIdProvider{"selectedInputDeviceIdProvider",
    [](Ref&) { return std::make_unique<SelectedAudioDeviceNotifier>(); }};

const NotifierProvider<SelectedAudioDeviceNotifier> selectedOutputDeviceIdProvider{"selectedOutputDeviceIdProvider",
    [](Ref&) { return std::make_unique<SelectedAudioDeviceNotifier>(); }};

const NotifierProvider<MeetingPostprocessNotifier> meetingPostprocessProvider{"meetingPostprocessProvider",
    [](Ref&) { return std::make_unique<MeetingPostprocessNotifier>(); }};

// Starts as false, so the correction stage is requested only after something turns it on.
const NotifierProvider<MeetingLlmCorrectionNotifier> meetingLlmCorrectionProvider{"meetingLlmCorrectionProvider",
    [](Ref&) { return std::make_unique<MeetingLlmCorrectionNotifier>(false); }};

const NotifierProvider<MeetingAudioDevicesNotifier> audioInputDevicesProvider{"audioInputDevicesProvider",
    [](Ref&) { return std::make_unique<MeetingAudioDevicesNotifier>(); }};

const NotifierProvider<MeetingAudioDevicesNotifier> audioOutputDevicesProvider{"audioOutputDevicesProvider",
    [](Ref&) { return std::make_unique<MeetingAudioDevicesNotifier>(); }};

const NotifierProvider<MeetingAudioSettingsNotifier> meetingAudioSettingsProvider{"meetingAudioSettingsProvider",
    [](Ref&) { return std::make_unique<MeetingAudioSettingsNotifier>(); }};

const NotifierProvider<MeetingTranslationOriginalNotifier> meetingTranslationOriginalProvider{
    "meetingTranslationOriginalProvider",
    [](Ref& ref) {
        // The value is not used: watching alone makes a scope change run this factory again, which
        // drops the held operation. The same provider is named in the dependency list below, so
        // keep the two in step.
        ref.watch(capabilityRoutingScopeProvider);
        return std::make_unique<MeetingTranslationOriginalNotifier>();
    },
    {&capabilityRoutingScopeProvider}};

} // namespace tolvane
