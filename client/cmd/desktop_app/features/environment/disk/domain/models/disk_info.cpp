/*
 * Turns raw disk figures into what the disk page shows: sizes and percentages as text, a bounded
 * fill for the bar, a kind read from the type string, and partitions ordered by use. Partition
 * sizes go through MemoryInfo's formatter, so they read like memory sizes.
 */
#include "features/environment/disk/domain/models/disk_info.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "features/environment/memory/domain/models/memory_info.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr qint64 kGiB = qint64(1024) * 1024 * 1024;
constexpr qint64 kTiB = kGiB * 1024;

} // namespace

QString DiskDevice::sizeFormatted() const
{
    if (sizeBytes < 1) {
        return tr(QStringLiteral("environment.unknown"), QStringLiteral("未知"));
    }
    // From 1000 GiB on the size is told in TiB.
    if (sizeBytes >= 1000 * kGiB) {
        // At exactly 1000 GiB the ratio is 0.977, which one decimal shows as "1.0 TB".
        return formatRatio(sizeBytes, kTiB, 1) + QStringLiteral(" TB");
    }
    // 500107862016 bytes are 465.76 GiB and read "466 GB".
    return formatRatio(sizeBytes, kGiB, 0) + QStringLiteral(" GB");
}

QString DiskPartition::formatBytes(qint64 bytes)
{
    return MemoryInfo::formatBytes(bytes);
}

QString DiskPartition::usageText() const
{
    // usagePercent counts to 100 while formatPercent() takes a fraction: 75 goes in as 0.75.
    return formatPercent(usagePercent / 100, 1);
}

double DiskPartition::usageFraction() const
{
    // A reading of 103 fills the bar at 1.0, and -2 leaves it at 0.
    return std::clamp(usagePercent, 0.0, 100.0) / 100;
}

DiskKind diskKindOf(const QString& diskType)
{
    // Upper-casing first lets "nvme" and "NVMe" match alike.
    const QString upper = diskType.toUpper();
    if (upper == QLatin1String("NVME")) {
        return DiskKind::nvme;
    }
    if (upper == QLatin1String("SSD")) {
        return DiskKind::ssd;
    }
    if (upper == QLatin1String("HDD")) {
        return DiskKind::hdd;
    }
    return DiskKind::other;
}

DiskInfo DiskInfo::empty(QString errorMessage)
{
    DiskInfo info;
    info.errorMessage = std::move(errorMessage);
    return info;
}

QList<DiskPartition> DiskInfo::partitionsByUsage() const
{
    QList<DiskPartition> sorted = partitions;
    // The stable sort keeps equally full partitions in the order received.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const DiskPartition& a, const DiskPartition& b) { return a.usagePercent > b.usagePercent; });
    return sorted;
}

} // namespace tolvane
