/*
 * Builds three of the holders the meeting views share. Recording state starts at idle; the meeting
 * id and the last error start from their holder's default construction, with no value passed here.
 */
#include "features/meeting/presentation/providers/recording_providers.h"

namespace tolvane {

const NotifierProvider<RecordingStateNotifier> recordingStateProvider{"recordingStateProvider",
    [](Ref&) { return std::make_unique<RecordingStateNotifier>(RecordingState::idle); }};

const NotifierProvider<RecordingMeetingIdNotifier> recordingMeetingIdProvider{"recordingMeetingIdProvider",
    [](Ref&) { return std::make_unique<RecordingMeetingIdNotifier>(); }};

const NotifierProvider<RecordingLastErrorNotifier> recordingLastErrorProvider{"recordingLastErrorProvider",
    [](Ref&) { return std::make_unique<RecordingLastErrorNotifier>(); }};

} // namespace tolvane
