/*
 * Turns the protocol's raw integers into the UI's enumerations through one shared range check,
 * with each converter passing its last member as the upper bound.
 */
#include "features/meeting/domain/models/meeting_enums.h"

namespace tolvane {

namespace {

// Relies on members numbered from 0 without gaps; a member appended after `last` reads as
// `unspecified` until the bound moves. MeetingStatus ends at 7, so 8 gives `unspecified`.
template <typename Enum>
Enum fromValue(int value, int last)
{
    return value >= 0 && value <= last ? static_cast<Enum>(value) : Enum::unspecified;
}

} // namespace

MeetingStatus meetingStatusFromValue(int value)
{
    return fromValue<MeetingStatus>(value, static_cast<int>(MeetingStatus::error));
}

SpeakerProcessingStatus speakerProcessingStatusFromValue(int value)
{
    return fromValue<SpeakerProcessingStatus>(value, static_cast<int>(SpeakerProcessingStatus::finalFailed));
}

TranscriptOrigin transcriptOriginFromValue(int value)
{
    return fromValue<TranscriptOrigin>(value, static_cast<int>(TranscriptOrigin::userEdited));
}

TranslationStatus translationStatusFromValue(int value)
{
    return fromValue<TranslationStatus>(value, static_cast<int>(TranslationStatus::finalFailed));
}

} // namespace tolvane
