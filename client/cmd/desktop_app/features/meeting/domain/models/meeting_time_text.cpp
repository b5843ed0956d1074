/*
 * Words times for display by whole-number division of seconds or milliseconds, with the units cut
 * off, never rounded up.
 */
#include "features/meeting/domain/models/meeting_time_text.h"

#include "core/i18n/tr.h"

namespace tolvane {

QString meetingDateText(const QDateTime& createdAt, const QDateTime& now)
{
    const QDateTime local = createdAt.toLocalTime();
    // Counts full 24-hour spans, not calendar days: a meeting from 23:00 seen at 01:00 is 7200 s
    // old, which gives 0 and shows "23:00".
    const qint64 days = local.secsTo(now) / 86400;
    if (days == 0)
        return local.toString(QStringLiteral("HH:mm"));
    if (days == 1)
        return tr(QStringLiteral("meeting.time.yesterday"), QStringLiteral("昨天"));
    if (days < 7)
        return tr(QStringLiteral("meeting.time.days_ago"), QStringLiteral("{days}天前"), {{QStringLiteral("days"), static_cast<qlonglong>(days)}});
    return QStringLiteral("%1/%2").arg(local.date().month()).arg(local.date().day());
}

QString speakingTimeText(std::int64_t totalMs)
{
    const std::int64_t minutes = totalMs / 60000;
    // What the whole minutes leave over: 723000 ms is 12 minutes, and 723 - 720 leaves 3 seconds.
    const std::int64_t seconds = totalMs / 1000 - 60 * minutes;
    if (minutes < 1)
        return tr(QStringLiteral("meeting.time.seconds"), QStringLiteral("{sec}秒"), {{QStringLiteral("sec"), static_cast<qlonglong>(seconds)}});
    return tr(QStringLiteral("meeting.time.minutes_seconds"), QStringLiteral("{min}分{sec}秒"),
        {{QStringLiteral("min"), static_cast<qlonglong>(minutes)}, {QStringLiteral("sec"), static_cast<qlonglong>(seconds)}});
}

QString meetingDurationText(std::int64_t totalMs)
{
    const std::int64_t minutes = totalMs / 60000;
    // Below an hour the seconds still show; from 60 minutes on they are dropped, so 3723000 ms is
    // 62 minutes and reads 1 hour 2 minutes.
    if (minutes < 60)
        return speakingTimeText(totalMs);
    return tr(QStringLiteral("meeting.time.hours_minutes"), QStringLiteral("{hours}小时{min}分"),
        {{QStringLiteral("hours"), static_cast<qlonglong>(minutes / 60)}, {QStringLiteral("min"), static_cast<qlonglong>(minutes % 60)}});
}

} // namespace tolvane
