/*
 * Turns widths and heights into column counts and pixel sizes, and peer data into short texts, by
 * calculation alone, with no widgets and no state of its own.
 */
#include "features/lan_share/presentation/peers/lan_peers_layout.h"

#include "core/i18n/tr_literal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane {

int capabilityColumns(double width)
{
    if (width >= 980)
        return 5;
    if (width >= 760)
        return 4;
    if (width >= 540)
        return 3;
    if (width >= 360)
        return 2;
    return 1;
}

double capabilityMetricWidth(double width)
{
    // NaN would come through std::clamp as NaN, and infinity would end at 240, so both take the
    // fallback before any arithmetic.
    if (!std::isfinite(width) || width <= 0)
        return 190;
    const int n = capabilityColumns(width);
    // A width of 400 has 2 columns, and (400 - 10) / 2 gives 195; a width of 100 has one, raised
    // to 150 and so wider than the room.
    return std::clamp((width - (n - 1) * kCapabilityGap) / n, 150.0, 240.0);
}

double lanPeerHeaderMaxHeight(double height)
{
    if (!std::isfinite(height))
        return std::numeric_limits<double>::infinity();
    return std::max(height - 180, 120.0);
}

double localFilterFieldWidth(double width)
{
    return std::clamp(width * 0.34, 220.0, 300.0);
}

QString formatPeerDateTime(const QDateTime& at)
{
    const QDateTime utc = at.toUTC();
    const QDate date = utc.date();
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(utc.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(utc.time().minute(), 2, 10, QLatin1Char('0'));
}

QString nicknameDialogIdLine(const QString& peerId)
{
    return t("lan.nickname_id_line", "ID：{id}...", {{QStringLiteral("id"), peerId.left(8)}});
}

} // namespace tolvane
