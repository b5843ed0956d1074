/*
 * Converts utterance messages from the facade into plain values and derives from them what the
 * transcript shows. utteranceFromProto fills a fresh item field by field, and copyWith makes an
 * altered copy without touching its source. The time text and the colour are worked out on each
 * call from the stored milliseconds and colour string, so they cannot go stale.
 */
#include "features/meeting/domain/models/utterance_item.h"

#include "features/meeting/domain/models/speaker_color.h"

namespace tolvane {

// An absent argument keeps the old value. A present one is taken as it is, so a present but empty
// string clears the text.
UtteranceItem UtteranceItem::copyWith(std::optional<QString> newText, std::optional<bool> edited,
    std::optional<bool> partial) const
{
    UtteranceItem copy = *this;
    if (newText)
        copy.text = *newText;
    if (edited)
        copy.isEdited = *edited;
    if (partial)
        copy.isPartial = *partial;
    return copy;
}

QString formatElapsedMs(std::int64_t ms)
{
    // Whole division drops any part of a second. 3725999 ms gives 1 hour, 62 - 60 = 2 minutes and
    // 3725 - 3720 = 5 seconds, shown as "01:02:05".
    const std::int64_t hours = ms / 3600000;
    const std::int64_t minutes = ms / 60000 - 60 * hours;
    const std::int64_t seconds = ms / 1000 - 60 * (ms / 60000);
    const auto two = [](std::int64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (hours < 1)
        return two(minutes) + QLatin1Char(':') + two(seconds);
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
}

QString UtteranceItem::formattedTime() const
{
    return formatElapsedMs(startTimeMs);
}

QColor UtteranceItem::color() const
{
    return speakerColorOrGrey(speakerColor);
}

UtteranceItem utteranceFromProto(const brivanta::facade::meeting::Utterance& u)
{
    UtteranceItem item;
    item.utteranceId = QString::fromStdString(u.utterance_id());
    item.meetingId = QString::fromStdString(u.meeting_id());
    item.sequence = u.sequence();
    item.speakerId = QString::fromStdString(u.speaker_id());
    item.speakerName = QString::fromStdString(u.speaker_name());
    item.speakerColor = QString::fromStdString(u.speaker_color());
    item.text = QString::fromStdString(u.text());
    item.startTimeMs = u.start_time_ms();
    item.endTimeMs = u.end_time_ms();
    item.confidence = u.confidence();
    item.detectedLanguage = QString::fromStdString(u.detected_language());
    item.isEdited = u.is_edited();
    item.speakerProcessingStatus = speakerProcessingStatusFromValue(u.speaker_processing_status());
    item.speakerConfidence = u.speaker_confidence();
    item.realtimeText = QString::fromStdString(u.realtime_text());
    item.refinedText = QString::fromStdString(u.refined_text());
    item.transcriptOrigin = transcriptOriginFromValue(u.transcript_origin());
    // A revision of 2^63 or more turns negative here; casting it back to unsigned restores it.
    item.sourceRevision = static_cast<std::int64_t>(u.source_revision());
    item.translatedText = QString::fromStdString(u.translated_text());
    item.targetLanguage = QString::fromStdString(u.target_language());
    item.translatedSourceRevision = static_cast<std::int64_t>(u.translated_source_revision());
    item.translationRevision = static_cast<std::int64_t>(u.translation_revision());
    item.translationStatus = translationStatusFromValue(u.translation_status());
    item.translationEngineId = QString::fromStdString(u.translation_engine_id());
    // Not read from the message: an item built here counts as final, and a live subtitle needs the
    // flag set afterwards.
    item.isPartial = false;
    return item;
}

} // namespace tolvane
