#pragma once

// The recording state the meeting views read: whether a recording runs or is paused, the meeting
// being recorded (a delete of it is refused) and the last recording error the user should see.

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace tolvane {

enum class RecordingState { idle, recording, paused };

using RecordingStateNotifier = StateHolder<RecordingState>;
using RecordingMeetingIdNotifier = StateHolder<std::optional<QString>>;
using RecordingLastErrorNotifier = StateHolder<std::optional<QString>>;

extern const NotifierProvider<RecordingStateNotifier> recordingStateProvider;
extern const NotifierProvider<RecordingMeetingIdNotifier> recordingMeetingIdProvider;
extern const NotifierProvider<RecordingLastErrorNotifier> recordingLastErrorProvider;

} // namespace tolvane
