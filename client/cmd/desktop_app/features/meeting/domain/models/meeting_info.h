#pragma once

// One row of the meeting list. The other fields of the node agent's record are not carried.

#include "features/meeting/domain/models/meeting_enums.h"

#include "brivanta/facade/meeting/meeting_common.pb.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tolvane {

struct MeetingInfo {
    QString id;
    QString title;
    MeetingStatus status = MeetingStatus::unspecified;
    QString languageCode;
    std::int64_t durationMs = 0;
    QString summary;
    QDateTime createdAt;

    // "1h2m", "12m3s", "45s": no spaces, no leading zeros.
    QString formattedDuration() const;

    bool operator==(const MeetingInfo&) const = default;
};

// A record without a creation time gets the current local time.
MeetingInfo meetingFromProto(const brivanta::facade::meeting::Meeting& meeting);

} // namespace tolvane
