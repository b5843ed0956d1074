#pragma once

// One speaker of a meeting as the speaker dialog shows it.

#include "brivanta/facade/meeting/meeting_common.pb.h"

#include <QColor>
#include <QString>

#include <cstdint>

namespace tolvane {

struct SpeakerInfo {
    QString speakerId;
    QString displayName;
    QString color;
    bool isRegistered = false;
    int utteranceCount = 0;
    std::int64_t totalSpeakingDurationMs = 0;

    // The colour rule, grey when the text is not hexadecimal.
    QColor colorValue() const;
    // The first UTF-16 code unit of the name, "?" for an empty name.
    QString initial() const;

    bool operator==(const SpeakerInfo&) const = default;
};

SpeakerInfo speakerFromProto(const brivanta::facade::meeting::Speaker& speaker);

} // namespace tolvane
