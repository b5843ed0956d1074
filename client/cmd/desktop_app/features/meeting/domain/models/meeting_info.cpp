#include "features/meeting/domain/models/meeting_info.h"

#include "core/services/wire_timestamp.h"

namespace tolvane {

QString MeetingInfo::formattedDuration() const
{
    const std::int64_t totalSeconds = durationMs / 1000;
    const std::int64_t hours = totalSeconds / 3600;
    const std::int64_t minutes = (totalSeconds / 60) % 60;
    const std::int64_t seconds = totalSeconds % 60;
    if (hours >= 1)
        return QStringLiteral("%1h%2m").arg(hours).arg(minutes);
    if (minutes >= 1)
        return QStringLiteral("%1m%2s").arg(minutes).arg(seconds);
    return QStringLiteral("%1s").arg(seconds);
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
    if (meeting.has_created_at()) {
        const auto& at = meeting.created_at();
        info.createdAt = wireTimestampUtc(at);
    } else {
        info.createdAt = QDateTime::currentDateTime();
    }
    return info;
}

} // namespace tolvane
