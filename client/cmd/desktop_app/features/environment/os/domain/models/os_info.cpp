#include "features/environment/os/domain/models/os_info.h"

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
        return QStringLiteral("未知");
    }
    const qint64 days = seconds / 86400;
    const qint64 hours = (seconds % 86400) / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    QStringList parts;
    if (days > 0) {
        parts << QString::number(days) + QStringLiteral(" 天");
    }
    if (hours > 0) {
        parts << QString::number(hours) + QStringLiteral(" 小时");
    }
    if (minutes > 0 || parts.isEmpty()) {
        parts << QString::number(minutes) + QStringLiteral(" 分钟");
    }
    return parts.join(QLatin1Char(' '));
}

QString OsInfo::formatOffset(int seconds)
{
    const qint64 absolute = std::llabs(qint64(seconds));
    return (seconds < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        + QStringLiteral("%1:%2").arg(absolute / 3600, 2, 10, QLatin1Char('0')).arg((absolute % 3600) / 60, 2, 10, QLatin1Char('0'));
}

} // namespace tolvane
