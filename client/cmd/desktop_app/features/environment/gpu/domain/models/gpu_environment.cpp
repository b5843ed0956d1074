/*
 * Turns the raw GPU record into what the page says: memory figures, the status sentence and which
 * vendor cards appear. Everything is computed on demand from the record's fields, with nothing
 * cached. The readiness tests build on the per-vendor device lists from gpusOf(), and
 * statusSummary() ranks their results.
 */
#include "features/environment/gpu/domain/models/gpu_environment.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <QStringList>

#include <cmath>

namespace tolvane {

int GpuDeviceInfo::memoryPercent() const
{
    if (memoryTotalBytes < 1) {
        return 0;
    }
    // The conversion to double comes first, since integer division would give 0 for any partial
    // use. The result is not capped: 9 GB used of 8 GB gives 112.5, rounded to 113.
    return int(std::lround(double(memoryUsedBytes) / double(memoryTotalBytes) * 100));
}

QString GpuDeviceInfo::memoryText() const
{
    if (memoryUsedBytes < 1) {
        return memoryTotalFormatted();
    }
    // formatPercent() takes a fraction, so 75 is passed as 0.75.
    return memoryUsedFormatted() + QStringLiteral(" / ") + memoryTotalFormatted() + QStringLiteral(" (")
        + formatPercent(memoryPercent() / 100.0) + QLatin1Char(')');
}

QString GpuDeviceInfo::formatBytes(qint64 bytes)
{
    static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    if (bytes <= 0) {
        return QStringLiteral("0 B");
    }
    double value = double(bytes);
    int steps = 0;
    // The limit of four steps keeps the index inside kUnits. 1536 bytes take one step and give
    // "1.5 KB", while 2048 TB stays "2048.0 TB".
    while (value >= 1024 && steps < 4) {
        value /= 1024;
        ++steps;
    }
    return formatFixed(value, 1) + QLatin1Char(' ') + QLatin1String(kUnits[steps]);
}

// The flags stay false and the GPU list empty, so of the four vendor cards such a record shows the
// NVIDIA one alone.
GpuEnvironment GpuEnvironment::empty(QString errorMessage)
{
    GpuEnvironment environment;
    environment.errorMessage = std::move(errorMessage);
    return environment;
}

QList<GpuDeviceInfo> GpuEnvironment::gpusOf(GpuVendor vendor) const
{
    QList<GpuDeviceInfo> found;
    for (const GpuDeviceInfo& gpu : gpus) {
        if (gpu.vendor == vendor) {
            found.append(gpu);
        }
    }
    return found;
}

bool GpuEnvironment::hasNvidiaGpu() const
{
    // A listed NVIDIA device does not count while NVML is unavailable. If it is the sole GPU,
    // statusSummary() then falls through to the general "GPU detected" sentence.
    return nvmlAvailable && !nvidiaGpus().isEmpty();
}

bool GpuEnvironment::isAnyAccelerationReady() const
{
    // These are the same four tests that fill the ready list in statusSummary(); keep the two in
    // step.
    return isNvidiaAccelerationAvailable() || isRocmReady() || isIntelGpuReady() || isAppleGpuReady();
}

// Any ready runtime wins over every warning: a ready Intel GPU beside an AMD GPU without ROCm
// yields the ready sentence naming Intel alone. Past that point a detected vendor is known not to
// be ready, so the order of the tests decides which vendor is reported.
QString GpuEnvironment::statusSummary() const
{
    QStringList ready;
    if (isNvidiaAccelerationAvailable()) {
        ready << QStringLiteral("NVIDIA GPU");
    }
    if (isRocmReady()) {
        ready << QStringLiteral("ROCm");
    }
    if (isIntelGpuReady()) {
        ready << QStringLiteral("Intel GPU");
    }
    if (isAppleGpuReady()) {
        ready << QStringLiteral("Apple Metal");
    }
    if (!ready.isEmpty()) {
        return tr(QStringLiteral("environment.gpu.acceleration_ready"), QStringLiteral("{names} 加速可用（具体取决于插件兼容性）"),
            {{QStringLiteral("names"), joinedParts(ready, QStringLiteral(" / "))}});
    }
    if (hasNvidiaGpu()) {
        return tr(QStringLiteral("environment.gpu.status_nvidia_unconfirmed"), QStringLiteral("检测到 NVIDIA GPU，驱动加速能力需进一步确认"));
    }
    if (hasAmdGpu()) {
        return tr(QStringLiteral("environment.gpu.status_amd_no_rocm"), QStringLiteral("检测到 AMD GPU，ROCm 未安装"));
    }
    if (hasIntelGpu()) {
        return tr(QStringLiteral("environment.gpu.status_intel"), QStringLiteral("检测到 Intel GPU"));
    }
    if (hasAppleGpu()) {
        return tr(QStringLiteral("environment.gpu.status_apple_no_metal"), QStringLiteral("检测到 Apple GPU（Metal 未就绪）"));
    }
    if (hasAnyGpu()) {
        return tr(QStringLiteral("environment.gpu.status_any"), QStringLiteral("检测到 GPU 设备"));
    }
    return tr(QStringLiteral("environment.gpu.status_none"), QStringLiteral("未检测到可用 GPU（NVIDIA / AMD / Intel / Apple）"));
}

bool GpuEnvironment::showsNvidiaCard() const
{
    // The last test makes this the fallback card when no GPU at all was found.
    return nvmlAvailable || hasNvidiaGpu() || !driverVersion.isEmpty() || cudaRuntimeAvailable || !hasAnyGpu();
}

bool GpuEnvironment::showsAmdCard() const
{
    // A driver or runtime is enough without a device, so an installation whose GPU was not
    // detected still appears.
    return rocmAvailable || hasAmdGpu() || !amdDriverVersion.isEmpty();
}

bool GpuEnvironment::showsIntelCard() const
{
    return intelGpuToolsAvailable || hasIntelGpu() || oneapiAvailable || !intelDriverVersion.isEmpty();
}

bool GpuEnvironment::showsAppleCard() const
{
    return metalAvailable || hasAppleGpu() || mpsAvailable;
}

} // namespace tolvane
