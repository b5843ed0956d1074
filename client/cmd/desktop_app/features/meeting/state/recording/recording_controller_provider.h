#pragma once

// The app's one recording controller, wired to the recording state holders, the meeting audio
// consent, the meeting list and the transcript, with an audio endpoint of its own (tests put a
// fake one in place through meetingAudioEndpointProvider).

#include "features/meeting/state/recording/recording_controller.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

extern const Provider<std::shared_ptr<AudioEndpoint>> meetingAudioEndpointProvider;
extern const Provider<std::shared_ptr<RecordingController>> recordingControllerProvider;

class ProviderContainer;
// Live subtitles go to the transcript of `scope`; a stop reloads its meeting list and transcript.
void attachRecordingTranscript(ProviderContainer& scope);

} // namespace tolvane
