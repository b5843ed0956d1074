#pragma once

// What the operating system page shows, and the error line (empty when the data is good).

#include <QString>

namespace tolvane {

struct OsInfo {
    QString os;
    QString distroVersion;
    QString distroPretty;
    QString kernelVersion;
    QString hostname;
    QString arch;
    qint64 uptimeSeconds = 0;
    QString timezone;
    int timezoneOffsetSeconds = 0;
    int loggedInUsers = -1;   // negative: unknown
    QString locale;
    QString errorMessage;

    static OsInfo empty(QString errorMessage);

    // "1 天 1 小时 1 分钟"; "未知" below one second. Seconds are never shown.
    QString uptimeFormatted() const { return formatUptime(uptimeSeconds); }
    // "+08:00", "-03:30".
    QString timezoneOffsetFormatted() const { return formatOffset(timezoneOffsetSeconds); }

    static QString formatUptime(qint64 seconds);
    static QString formatOffset(int seconds);

    bool operator==(const OsInfo&) const = default;
};

} // namespace tolvane
