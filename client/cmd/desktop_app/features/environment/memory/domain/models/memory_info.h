#pragma once

// What the memory page shows: physical memory and swap use, the installed modules, and the error
// line (empty when the data is good).

#include <QList>
#include <QString>

namespace tolvane {

// One installed module (the record of the page, not the message of the same name).
struct MemorySlotInfo {
    QString slot;
    qint64 sizeBytes = 0;
    QString memoryType;
    int speedMhz = 0;
    QString manufacturer;

    // "8 GB", "512 MB"; "未知" for 0.
    QString sizeFormatted() const;
    // "3200 MHz".
    QString speedFormatted() const;

    bool operator==(const MemorySlotInfo&) const = default;
};

struct MemoryInfo {
    qint64 totalBytes = 0;
    qint64 usedBytes = 0;
    qint64 availableBytes = 0;
    double usagePercent = 0;
    qint64 swapTotalBytes = 0;
    qint64 swapUsedBytes = 0;
    QList<MemorySlotInfo> memorySlots;   // "slots" is a Qt keyword
    QString errorMessage;

    static MemoryInfo empty(QString errorMessage);

    // "16.0 GB", "512 MB"; "0 B" for 0.
    QString totalFormatted() const { return formatBytes(totalBytes); }
    QString usedFormatted() const { return formatBytes(usedBytes); }
    QString availableFormatted() const { return formatBytes(availableBytes); }
    QString swapTotalFormatted() const { return formatBytes(swapTotalBytes); }
    QString swapUsedFormatted() const { return formatBytes(swapUsedBytes); }

    // "95.0%"; the bar takes the use clamped to 0..1.
    QString usageText() const;
    double usageFraction() const;
    // Swap in use over its size, 0..1 (0 without swap), and as "25.0%".
    double swapRatio() const;
    QString swapUsageText() const;

    static QString formatBytes(qint64 bytes);

    bool operator==(const MemoryInfo&) const = default;
};

} // namespace tolvane
