#pragma once

// What the CPU page shows: the processor's model, cores, frequencies, caches and feature flags,
// and the error line (empty when the data is good).

#include <QString>
#include <QStringList>

namespace tolvane {

struct CpuInfo {
    QString model;
    QString arch;
    int physicalCores = 0;
    int logicalCores = 0;
    double baseFreqMhz = 0;
    double maxFreqMhz = 0;
    qint64 l1dCacheBytes = 0;
    qint64 l1iCacheBytes = 0;
    qint64 l2CacheBytes = 0;
    qint64 l3CacheBytes = 0;
    QStringList features;
    QString errorMessage;

    static CpuInfo empty(QString errorMessage);

    // "3.50 GHz"; "未知" for 0.
    QString baseFreqFormatted() const;
    QString maxFreqFormatted() const;
    // "256 KB", "12.0 MB"; "未知" for 0.
    QString l1dFormatted() const;
    QString l1iFormatted() const;
    QString l2Formatted() const;
    QString l3Formatted() const;

    static QString formatFrequency(double mhz);
    static QString formatCache(qint64 bytes);

    bool operator==(const CpuInfo&) const = default;
};

} // namespace tolvane
