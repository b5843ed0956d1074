#pragma once

// The UI's own copies of the meeting record enumerations; each member's number is the protocol's.
// A number no member carries reads as `unspecified`.

namespace tolvane {

enum class MeetingStatus { unspecified = 0, created, recording, paused, completed, processing, finalized, error };
enum class SpeakerProcessingStatus {
    unspecified = 0, notRequested, pending, processing, completed, retryableFailed, lowConfidence, finalFailed
};
enum class TranscriptOrigin { unspecified = 0, sherpaRealtime, qwenRefined, llmCorrected, userEdited };
enum class TranslationStatus {
    unspecified = 0, notRequested, pending, translating, completed, retryableFailed, finalFailed
};

MeetingStatus meetingStatusFromValue(int value);
SpeakerProcessingStatus speakerProcessingStatusFromValue(int value);
TranscriptOrigin transcriptOriginFromValue(int value);
TranslationStatus translationStatusFromValue(int value);

} // namespace tolvane
