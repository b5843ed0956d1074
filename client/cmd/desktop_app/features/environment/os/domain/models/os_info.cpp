/*
 * Builds an OsInfo that holds just an error line, and formats uptime and UTC offset for display.
 */
#include "features/environment/os/domain/models/os_info.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"

#include <QStringList>

#include <cstdlib>

namespace tolvane {

OsInfo OsInfo::empty(QString errorMessage)
{
    OsInfo info;
    info.errorMessage = std::move(errorMessage);
    return info;
}

QString OsInfo::formatUptime(qint64 seconds)
{
    if (seconds < 1) {
        return tr(QStringLiteral("environment.unknown"), QStringLiteral("未知"));
    }
    const qint64 days = seconds / 86400;
    const qint64 hours = (seconds % 86400) / 3600;
    // The remainders split the time without overlap: 90060 s gives 1 day, 1 hour (3660 s left) and
    // 1 minute (60 s left).
    const qint64 minutes = (seconds % 3600) / 60;
    QStringList parts;
    if (days > 0) {
        parts << tr(QStringLiteral("environment.os.days"), QStringLiteral("{count} 天"), {{QStringLiteral("count"), days}});
    }
    if (hours > 0) {
        parts << tr(QStringLiteral("environment.os.hours"), QStringLiteral("{count} 小时"), {{QStringLiteral("count"), hours}});
    }
    // Zero parts are left out, but the list must not stay empty: 30 s reads as 0 minutes, while
    // 86400 s reads as 1 day alone.
    if (minutes > 0 || parts.isEmpty()) {
        parts << tr(QStringLiteral("environment.os.minutes"), QStringLiteral("{count} 分钟"), {{QStringLiteral("count"), minutes}});
    }
    return joinedParts(parts, QStringLiteral(" "));
}

QString OsInfo::formatOffset(int seconds)
{
    // Widening to 64 bits first keeps the absolute value in range even for the smallest int. The
    // sign is written separately, so -1800 gives "-00:30" although its hour part is 0.
    const qint64 absolute = std::llabs(qint64(seconds));
    return (seconds < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        + QStringLiteral("%1:%2").arg(absolute / 3600, 2, 10, QLatin1Char('0')).arg((absolute % 3600) / 60, 2, 10, QLatin1Char('0'));
}

} // namespace tolvane
