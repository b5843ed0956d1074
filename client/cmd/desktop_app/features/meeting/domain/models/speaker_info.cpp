/*
 * Copies a speaker's wire record into the dialog's struct and derives the display colour and
 * initial from the stored text on demand.
 */
#include "features/meeting/domain/models/speaker_info.h"

#include "features/meeting/domain/models/speaker_color.h"

namespace tolvane {

QColor SpeakerInfo::colorValue() const
{
    return speakerColorOrGrey(color);
}

QString SpeakerInfo::initial() const
{
    // The empty test must come first, since at(0) requires a non-empty string.
    return displayName.isEmpty() ? QStringLiteral("?") : QString(displayName.at(0));
}

SpeakerInfo speakerFromProto(const brivanta::facade::meeting::Speaker& speaker)
{
    SpeakerInfo info;
    info.speakerId = QString::fromStdString(speaker.speaker_id());
    info.displayName = QString::fromStdString(speaker.display_name());
    // Kept as received; text that is not a colour shows up only in colorValue, as grey.
    info.color = QString::fromStdString(speaker.color());
    info.isRegistered = speaker.is_registered();
    info.utteranceCount = speaker.utterance_count();
    info.totalSpeakingDurationMs = speaker.total_speaking_duration_ms();
    return info;
}

} // namespace tolvane
