#pragma once

// The recording state the meeting views read: whether a recording runs or is paused, the meeting
// being recorded (a delete of it is refused) and the last recording error the user should see.

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include "brivanta/facade/meeting/meeting_live.pb.h"
#include "brivanta/facade/meeting/meeting_postprocess.pb.h"

#include <QString>

#include <cstdint>
#include <memory>

#include <optional>

namespace tolvane {

enum class RecordingState { idle, recording, paused };

using RecordingStateNotifier = StateHolder<RecordingState>;
using RecordingMeetingIdNotifier = StateHolder<std::optional<QString>>;
using RecordingLastErrorNotifier = StateHolder<std::optional<QString>>;

extern const NotifierProvider<RecordingStateNotifier> recordingStateProvider;
extern const NotifierProvider<RecordingMeetingIdNotifier> recordingMeetingIdProvider;
extern const NotifierProvider<RecordingLastErrorNotifier> recordingLastErrorProvider;

using RecordingElapsedNotifier = StateHolder<std::int64_t>;
// A frozen copy per publication, so every new snapshot is a change.
using MeetingLiveSnapshotNotifier = StateHolder<std::shared_ptr<const brivanta::facade::meeting::MeetingLiveSessionSnapshot>>;
using SelectedAudioDeviceNotifier = StateHolder<std::optional<QString>>;

// Recorded milliseconds of the current recording.
extern const NotifierProvider<RecordingElapsedNotifier> recordingElapsedProvider;
extern const NotifierProvider<MeetingLiveSnapshotNotifier> meetingLiveSnapshotProvider;
// None: the system default device.
extern const NotifierProvider<SelectedAudioDeviceNotifier> selectedInputDeviceIdProvider;
extern const NotifierProvider<SelectedAudioDeviceNotifier> selectedOutputDeviceIdProvider;

// The newest post-processing snapshot of the meeting shown, frozen per publication.
using MeetingPostprocessNotifier = StateHolder<std::shared_ptr<const brivanta::facade::meeting::MeetingPostprocessSnapshot>>;
extern const NotifierProvider<MeetingPostprocessNotifier> meetingPostprocessProvider;
// Ask the next post-processing for the language-model correction stage.
using MeetingLlmCorrectionNotifier = StateHolder<bool>;
extern const NotifierProvider<MeetingLlmCorrectionNotifier> meetingLlmCorrectionProvider;

} // namespace tolvane
