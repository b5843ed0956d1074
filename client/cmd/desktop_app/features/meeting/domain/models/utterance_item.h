#pragma once

// One utterance as the transcript shows it. Within a meeting, utterances are ordered and replaced
// by `sequence`, not by `utteranceId`. The unsigned revisions are kept bit for bit in signed
// 64-bit fields.

#include "features/meeting/domain/models/meeting_enums.h"

#include "brivanta/facade/meeting/meeting_common.pb.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

struct UtteranceItem {
    QString utteranceId;
    QString meetingId;
    int sequence = 0;
    QString speakerId;
    QString speakerName;
    QString speakerColor;
    QString text;
    std::int64_t startTimeMs = 0;
    std::int64_t endTimeMs = 0;
    double confidence = 0;
    QString detectedLanguage;
    bool isEdited = false;
    SpeakerProcessingStatus speakerProcessingStatus = SpeakerProcessingStatus::unspecified;
    double speakerConfidence = 0;
    QString realtimeText;
    QString refinedText;
    TranscriptOrigin transcriptOrigin = TranscriptOrigin::unspecified;
    std::int64_t sourceRevision = 0;
    QString translatedText;
    QString targetLanguage;
    std::int64_t translatedSourceRevision = 0;
    std::int64_t translationRevision = 0;
    TranslationStatus translationStatus = TranslationStatus::unspecified;
    QString translationEngineId;
    // A live subtitle whose source text is not final yet.
    bool isPartial = false;

    UtteranceItem copyWith(std::optional<QString> text, std::optional<bool> isEdited = std::nullopt,
        std::optional<bool> isPartial = std::nullopt) const;
    // "mm:ss" below an hour, else "hh:mm:ss".
    QString formattedTime() const;
    QColor color() const;

    bool operator==(const UtteranceItem&) const = default;
};

UtteranceItem utteranceFromProto(const brivanta::facade::meeting::Utterance& utterance);

// "mm:ss" below an hour, else "hh:mm:ss" (three hour digits from 100 hours).
QString formatElapsedMs(std::int64_t ms);

} // namespace tolvane
