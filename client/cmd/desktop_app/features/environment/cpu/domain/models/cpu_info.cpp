/*
 * Turns raw CPU figures into display text, with one formatter for frequencies and one for cache
 * sizes behind the per-field methods.
 */
#include "features/environment/cpu/domain/models/cpu_info.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

namespace tolvane {

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * 1024;

} // namespace

CpuInfo CpuInfo::empty(QString errorMessage)
{
    // The numbers keep their zero defaults, so the formatted fields read as unknown beside the
    // error.
    CpuInfo info;
    info.errorMessage = std::move(errorMessage);
    return info;
}

QString CpuInfo::formatFrequency(double mhz)
{
    // Negative values and NaN fail this test too and read as unknown.
    if (mhz > 0) {
        return formatFixed(mhz / 1000, 2) + QStringLiteral(" GHz");
    }
    return tr(QStringLiteral("environment.unknown"), QStringLiteral("未知"));
}

QString CpuInfo::formatCache(qint64 bytes)
{
    if (bytes < 1) {
        return tr(QStringLiteral("environment.unknown"), QStringLiteral("未知"));
    }
    // Exactly 1 MiB already takes the MB branch and gives "1.0 MB"; 32768 bytes give "32 KB".
    if (bytes < kMiB) {
        return formatRatio(bytes, kKiB, 0) + QStringLiteral(" KB");
    }
    return formatRatio(bytes, kMiB, 1) + QStringLiteral(" MB");
}

QString CpuInfo::baseFreqFormatted() const { return formatFrequency(baseFreqMhz); }
QString CpuInfo::maxFreqFormatted() const { return formatFrequency(maxFreqMhz); }
QString CpuInfo::l1dFormatted() const { return formatCache(l1dCacheBytes); }
QString CpuInfo::l1iFormatted() const { return formatCache(l1iCacheBytes); }
QString CpuInfo::l2Formatted() const { return formatCache(l2CacheBytes); }
QString CpuInfo::l3Formatted() const { return formatCache(l3CacheBytes); }

} // namespace tolvane
