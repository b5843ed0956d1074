#pragma once

// The meeting screens' time texts: a row's creation date, relative to now, a speaker's total
// speaking time in minutes and seconds (no hour unit: two hours read "120分0秒"), and a
// meeting's length, which from an hour on is told in hours and minutes ("1小时2分").

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace tolvane {

// Today "14:05", one day ago "昨天", below a week "{days}天前", else "3/7" (local time).
QString meetingDateText(const QDateTime& createdAt, const QDateTime& now);
QString speakingTimeText(std::int64_t totalMs);
// Whole units, each below the next: "45秒", "12分3秒", "1小时2分".
QString meetingDurationText(std::int64_t totalMs);

} // namespace tolvane
