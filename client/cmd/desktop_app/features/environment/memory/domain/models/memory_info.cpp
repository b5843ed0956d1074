/*
 * Formats the sizes, speed and usage figures of the memory page. Units are binary though written
 * GB and MB, and percentages are stored as 0 to 100 but handed on as fractions.
 */
#include "features/environment/memory/domain/models/memory_info.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kGiB = kMiB * 1024;

} // namespace

QString MemorySlotInfo::sizeFormatted() const
{
    // A module without a size is unknown, unlike formatBytes(), which gives "0 B". 8 × 1024³ bytes
    // give "8 GB"; 512 × 1024² stay below kGiB and give "512 MB".
    if (sizeBytes < 1) {
        return tr(QStringLiteral("environment.unknown"), QStringLiteral("未知"));
    }
    if (sizeBytes >= kGiB) {
        return formatRatio(sizeBytes, kGiB, 0) + QStringLiteral(" GB");
    }
    return formatRatio(sizeBytes, kMiB, 0) + QStringLiteral(" MB");
}

QString MemorySlotInfo::speedFormatted() const
{
    return QString::number(speedMhz) + QStringLiteral(" MHz");
}

MemoryInfo MemoryInfo::empty(QString errorMessage)
{
    MemoryInfo info;
    info.errorMessage = std::move(errorMessage);
    return info;
}

QString MemoryInfo::formatBytes(qint64 bytes)
{
    if (bytes < 1) {
        return QStringLiteral("0 B");
    }
    if (bytes >= kGiB) {
        return formatRatio(bytes, kGiB, 1) + QStringLiteral(" GB");
    }
    return formatRatio(bytes, kMiB, 0) + QStringLiteral(" MB");
}

QString MemoryInfo::usageText() const
{
    // formatPercent() takes a fraction: 95 becomes 0.95 and reads "95.0%". Unlike usageFraction(),
    // the text is not clamped.
    return formatPercent(usagePercent / 100, 1);
}

double MemoryInfo::usageFraction() const
{
    return std::clamp(usagePercent, 0.0, 100.0) / 100;
}

double MemoryInfo::swapRatio() const
{
    // Prevents a division by zero on machines without swap.
    if (swapTotalBytes < 1) {
        return 0;
    }
    return std::clamp(double(swapUsedBytes) / double(swapTotalBytes), 0.0, 1.0);
}

QString MemoryInfo::swapUsageText() const
{
    return formatPercent(swapRatio(), 1);
}

} // namespace tolvane
