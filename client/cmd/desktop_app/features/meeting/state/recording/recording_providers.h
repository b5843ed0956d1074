#pragma once

// The recording state the meeting views read: whether a recording runs or is paused, the meeting
// being recorded (a delete of it is refused) and the last recording error the user should see.

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include "features/meeting/state/recording/meeting_audio_settings.h"

#include "brivanta/facade/meeting/meeting_live.pb.h"
#include "brivanta/facade/translation/execution.pb.h"
#include "brivanta/facade/meeting/meeting_postprocess.pb.h"

#include <QList>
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

// The devices the recording can use, in the endpoint's order.
struct MeetingAudioDevice {
    QString id;
    QString label;
    bool operator==(const MeetingAudioDevice&) const = default;
};
using MeetingAudioDevicesNotifier = StateHolder<QList<MeetingAudioDevice>>;
extern const NotifierProvider<MeetingAudioDevicesNotifier> audioInputDevicesProvider;
extern const NotifierProvider<MeetingAudioDevicesNotifier> audioOutputDevicesProvider;

// Bilingual subtitles, headphone interpretation and the two languages, for the next start; kept in
// one record so that the rules between them change it in one step. Not stored: every run starts
// with the defaults.
using MeetingAudioSettingsNotifier = StateHolder<MeetingAudioSettings>;
extern const NotifierProvider<MeetingAudioSettingsNotifier> meetingAudioSettingsProvider;

// The earlier translation operation of a post-processing being restarted, for the settings
// dialog; back to none whenever the account or space changes.
using MeetingTranslationOriginalNotifier = StateHolder<std::shared_ptr<const brivanta::facade::translation::TranslationOperation>>;
extern const NotifierProvider<MeetingTranslationOriginalNotifier> meetingTranslationOriginalProvider;

} // namespace tolvane
