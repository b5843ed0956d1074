#pragma once

// What the disk page shows: the physical disks, the mounted partitions and the error line (empty
// when the data is good).

#include <QList>
#include <QString>

namespace tolvane {

struct DiskDevice {
    QString name;
    QString model;
    qint64 sizeBytes = 0;
    QString diskType;

    // "466 GB", "1.0 TB"; "未知" for 0.
    QString sizeFormatted() const;

    bool operator==(const DiskDevice&) const = default;
};

struct DiskPartition {
    QString device;
    QString mountPoint;
    QString fsType;
    qint64 totalBytes = 0;
    qint64 usedBytes = 0;
    qint64 freeBytes = 0;
    double usagePercent = 0;
    bool readOnly = false;

    // "100.0 GB", "512 MB"; "0 B" for 0.
    QString totalFormatted() const { return formatBytes(totalBytes); }
    QString usedFormatted() const { return formatBytes(usedBytes); }
    QString freeFormatted() const { return formatBytes(freeBytes); }
    // "75.0%"; the bar takes the fill clamped to 0..1.
    QString usageText() const;
    double usageFraction() const;

    static QString formatBytes(qint64 bytes);

    bool operator==(const DiskPartition&) const = default;
};

// The kinds of disk the page tells apart by colour and icon.
enum class DiskKind { nvme, ssd, hdd, other };
DiskKind diskKindOf(const QString& diskType);

struct DiskInfo {
    QList<DiskPartition> partitions;
    QList<DiskDevice> devices;
    QString errorMessage;

    static DiskInfo empty(QString errorMessage);
    // A copy of the partitions, fullest first.
    QList<DiskPartition> partitionsByUsage() const;

    bool operator==(const DiskInfo&) const = default;
};

} // namespace tolvane
