#pragma once

// What the GPU page shows: the GPUs of every vendor, the vendor drivers and acceleration
// runtimes, the readiness rules and the status sentence, and the error text (empty when the data
// is good).

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// The page's vendor (not the protocol enum of the same name).
enum class GpuVendor { nvidia, amd, intel, apple, unknown };

// The state of one row of a vendor card.
enum class GpuInfoState { available, unavailable, optional };

// One GPU (the page's record, not the message of the same name). A live figure a device did not
// report is absent.
struct GpuDeviceInfo {
    int index = 0;
    QString name;
    qint64 memoryTotalBytes = 0;
    qint64 memoryUsedBytes = 0;
    std::optional<int> gpuUtilization;
    std::optional<int> temperature;
    std::optional<int> powerWatts;
    std::optional<int> powerLimitWatts;
    std::optional<int> fanSpeed;
    QString computeCapability;
    GpuVendor vendor = GpuVendor::unknown;

    QString memoryTotalFormatted() const { return formatBytes(memoryTotalBytes); }
    QString memoryUsedFormatted() const { return formatBytes(memoryUsedBytes); }
    // Whole percent of memory in use, halves away from zero; 0 without a total.
    int memoryPercent() const;
    // "6.0 GB / 8.0 GB (75%)", or only the total while nothing is used.
    QString memoryText() const;

    // "0 B" for 0 or less, else one decimal in B, KB, MB, GB or TB (at most four steps of 1024).
    static QString formatBytes(qint64 bytes);

    bool operator==(const GpuDeviceInfo&) const = default;
};

struct GpuEnvironment {
    bool nvmlAvailable = false;
    QString driverVersion;
    QString cudaVersion;
    bool cudaRuntimeAvailable = false;
    QString cudaRuntimeVersion;
    bool cudnnAvailable = false;
    QString cudnnVersion;
    bool rocmAvailable = false;
    QString rocmVersion;
    QString amdDriverVersion;
    bool intelGpuToolsAvailable = false;
    QString intelDriverVersion;
    bool oneapiAvailable = false;
    QString oneapiVersion;
    bool metalAvailable = false;
    QString metalGpuFamily;
    bool mpsAvailable = false;
    QString os;
    QString arch;
    QList<GpuDeviceInfo> gpus;
    QString errorMessage;

    static GpuEnvironment empty(QString errorMessage);

    QList<GpuDeviceInfo> gpusOf(GpuVendor vendor) const;
    QList<GpuDeviceInfo> nvidiaGpus() const { return gpusOf(GpuVendor::nvidia); }
    QList<GpuDeviceInfo> amdGpus() const { return gpusOf(GpuVendor::amd); }
    QList<GpuDeviceInfo> intelGpus() const { return gpusOf(GpuVendor::intel); }
    QList<GpuDeviceInfo> appleGpus() const { return gpusOf(GpuVendor::apple); }

    bool hasAnyGpu() const { return !gpus.isEmpty(); }
    bool hasNvidiaGpu() const;
    bool hasAmdGpu() const { return !amdGpus().isEmpty(); }
    bool hasIntelGpu() const { return !intelGpus().isEmpty(); }
    bool hasAppleGpu() const { return !appleGpus().isEmpty(); }
    bool isNvidiaAccelerationAvailable() const { return hasNvidiaGpu() && !cudaVersion.isEmpty(); }
    bool isRocmReady() const { return rocmAvailable && hasAmdGpu(); }
    bool isIntelGpuReady() const { return intelGpuToolsAvailable && hasIntelGpu(); }
    bool isAppleGpuReady() const { return metalAvailable && hasAppleGpu(); }
    bool isAnyAccelerationReady() const;
    QString statusSummary() const;

    // Which vendor cards the page shows.
    bool showsNvidiaCard() const;
    bool showsAmdCard() const;
    bool showsIntelCard() const;
    bool showsAppleCard() const;

    bool operator==(const GpuEnvironment&) const = default;
};

} // namespace tolvane
