/*
 * Copies a meeting's wire record into the plain struct the UI holds, and leaves the wording of its
 * length to the shared time texts.
 */
#include "features/meeting/domain/models/meeting_info.h"

#include "features/meeting/domain/models/meeting_time_text.h"

#include "core/services/wire_timestamp.h"

namespace tolvane {

QString MeetingInfo::formattedDuration() const
{
    return meetingDurationText(durationMs);
}

MeetingInfo meetingFromProto(const brivanta::facade::meeting::Meeting& meeting)
{
    MeetingInfo info;
    info.id = QString::fromStdString(meeting.meeting_id());
    info.title = QString::fromStdString(meeting.title());
    info.status = meetingStatusFromValue(meeting.status());
    info.languageCode = QString::fromStdString(meeting.language_code());
    info.durationMs = meeting.duration_ms();
    info.summary = QString::fromStdString(meeting.summary());
    // An unset protobuf submessage still reads as a default instance, so presence has to be asked
    // for. Without a time, two conversions of one record can differ in createdAt and then compare
    // unequal.
    if (meeting.has_created_at()) {
        const auto& at = meeting.created_at();
        info.createdAt = wireTimestampUtc(at);
    } else {
        info.createdAt = QDateTime::currentDateTime();
    }
    return info;
}

} // namespace tolvane
