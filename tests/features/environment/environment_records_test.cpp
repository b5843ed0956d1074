// The records' texts and rules: sizes, frequencies, percentages, uptime and offsets, the GPU
// readiness sentence, the software rules, and the translation fallback of the holders' texts.

#include "features/environment/cpu/domain/models/cpu_info.h"
#include "features/environment/disk/domain/models/disk_info.h"
#include "features/environment/gpu/domain/models/gpu_environment.h"
#include "features/environment/memory/domain/models/memory_info.h"
#include "features/environment/os/domain/models/os_info.h"
#include "features/environment/software/domain/models/software_info.h"

#include "core/i18n/tr_literal.h"

#include "byte_sizes.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::kGiB;
using test::kMiB;

// The value types of the environment feature turn raw numbers into display text, and these tests
// pin that text by filling a default-built record, or calling a static formatter, and comparing
// the result. Most checks run over tables of input and expected text, with the input streamed into
// the failure message so that a broken row names itself. The expected Chinese strings are the
// fallback texts, so the tests count on no translation table being in effect. The software tests
// go further and pin rules the repair flow leans on: which items need action, and in what order.
struct SizeCase {
    qint64 bytes;
    const char* text;
};

TEST(EnvironmentTexts, CacheSizes)
{
    // Zero and negative sizes both read as unknown (未知). Sizes below one megabyte are whole
    // kilobytes, rounded rather than cut: 1023 / 1024 is 0.999 and gives "1 KB", not "0 KB". From
    // 1048576 on, the text has one decimal, so 12582912 / 1048576 gives "12.0 MB".
    for (const SizeCase& c : std::initializer_list<SizeCase>{
             {262144, "256 KB"}, {1048576, "1.0 MB"}, {12582912, "12.0 MB"}, {0, "未知"}, {-5, "未知"}, {1023, "1 KB"}}) {
        EXPECT_EQ(CpuInfo::formatCache(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
    }
}

TEST(EnvironmentTexts, FrequenciesAndCores)
{
    // The argument is in megahertz and is shown in gigahertz even below one, so 800 becomes "0.80
    // GHz" rather than changing unit.
    EXPECT_EQ(CpuInfo::formatFrequency(3500), QStringLiteral("3.50 GHz"));
    EXPECT_EQ(CpuInfo::formatFrequency(800), QStringLiteral("0.80 GHz"));
    EXPECT_EQ(CpuInfo::formatFrequency(2895), QStringLiteral("2.90 GHz"));   // halves away from zero
    EXPECT_EQ(CpuInfo::formatFrequency(0), QStringLiteral("未知"));
}

TEST(EnvironmentTexts, MemoryAndPartitionBytes)
{
    // The unit is picked from the raw byte count before rounding. One byte short of a gigabyte is
    // therefore still in megabytes, and 1023.999 rounds up to "1024 MB" instead of turning into
    // "1.0 GB". Zero is a real amount here and reads "0 B", unlike the cache size, where it means
    // unknown.
    for (const SizeCase& c : std::initializer_list<SizeCase>{{17179869184, "16.0 GB"}, {536870912, "512 MB"},
             {0, "0 B"}, {107374182400, "100.0 GB"}, {kGiB - 1, "1024 MB"}}) {
        // Memory and partitions have separate formatters; running both over one table keeps their
        // wording from drifting apart.
        EXPECT_EQ(MemoryInfo::formatBytes(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
        EXPECT_EQ(DiskPartition::formatBytes(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
    }
}

TEST(EnvironmentTexts, ModuleAndDiskSizes)
{
    // A module's size comes without decimals, and a size of zero means the size was not learned,
    // not an empty module.
    for (const SizeCase& c : std::initializer_list<SizeCase>{{8589934592, "8 GB"}, {536870912, "512 MB"}, {0, "未知"}}) {
        MemorySlotInfo module;
        module.sizeBytes = c.bytes;
        EXPECT_EQ(module.sizeFormatted(), QString::fromUtf8(c.text)) << c.bytes;
    }
    // Gigabytes are binary and rounded to whole numbers: 500107862016 / 1073741824 is 465.76,
    // hence "466 GB". The change to terabytes comes before a full 1024 GB: 1000 GB already reads
    // "1.0 TB" (1000 / 1024 = 0.98), while 931.5 GB stays "932 GB".
    for (const SizeCase& c : std::initializer_list<SizeCase>{{500107862016, "466 GB"}, {1099511627776, "1.0 TB"},
             {1000204886016, "932 GB"}, {1000 * kGiB, "1.0 TB"}, {0, "未知"}}) {
        DiskDevice device;
        device.sizeBytes = c.bytes;
        EXPECT_EQ(device.sizeFormatted(), QString::fromUtf8(c.text)) << c.bytes;
    }
}

TEST(EnvironmentTexts, UsageAndSwap)
{
    MemoryInfo memory;
    memory.usagePercent = 95.04;
    EXPECT_EQ(memory.usageText(), QStringLiteral("95.0%"));
    // Above 100 the text and the fraction part ways: the text repeats the reported figure, while
    // the fraction is held at 1.0.
    memory.usagePercent = 105;
    EXPECT_EQ(memory.usageText(), QStringLiteral("105.0%"));
    EXPECT_DOUBLE_EQ(memory.usageFraction(), 1.0);
    memory.swapTotalBytes = 2 * kGiB;
    memory.swapUsedBytes = 512 * kMiB;
    EXPECT_EQ(memory.swapUsageText(), QStringLiteral("25.0%"));
    // The used bytes still hold 512 MB here, so the ratio has to check for a zero total before
    // dividing; a machine without swap yields 0.0.
    memory.swapTotalBytes = 0;
    EXPECT_DOUBLE_EQ(memory.swapRatio(), 0.0);
}

TEST(EnvironmentTexts, DiskKindsAndPartitionOrder)
{
    // The kind is matched without regard to case, and an empty string falls to the catch-all kind.
    EXPECT_EQ(diskKindOf(QStringLiteral("nvme")), DiskKind::nvme);
    EXPECT_EQ(diskKindOf(QStringLiteral("Ssd")), DiskKind::ssd);
    EXPECT_EQ(diskKindOf(QStringLiteral("HDD")), DiskKind::hdd);
    EXPECT_EQ(diskKindOf(QString()), DiskKind::other);
    DiskInfo info;
    // The percentages go in neither rising nor falling, so a list returned in its given order or
    // reversed would fail the checks below, which want the fullest partition first.
    for (double percent : {40.0, 95.0, 75.0}) {
        DiskPartition partition;
        partition.usagePercent = percent;
        info.partitions.append(partition);
    }
    const QList<DiskPartition> sorted = info.partitionsByUsage();
    // Stops the test here if the count is wrong, because the indexing below would otherwise run
    // past the end of the list.
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_EQ(sorted[0].usagePercent, 95.0);
    EXPECT_EQ(sorted[1].usagePercent, 75.0);
    EXPECT_EQ(sorted[2].usagePercent, 40.0);
}

TEST(EnvironmentTexts, Uptime)
{
    // Seconds are cut, never rounded up: 59 gives "0 分钟". Parts that are zero are left out once a
    // larger unit is present, so 3600 is just "1 小时" and 172859 just "2 天". For 90061 the split is
    // 86400 + 3600 + 60 + 1, which names a day, an hour and a minute and drops the last second.
    // Zero or less means the uptime is unknown.
    const std::initializer_list<std::pair<qint64, const char*>> cases = {{0, "未知"}, {-3, "未知"}, {59, "0 分钟"},
        {60, "1 分钟"}, {3600, "1 小时"}, {3660, "1 小时 1 分钟"}, {86400, "1 天"}, {90061, "1 天 1 小时 1 分钟"},
        {172800 + 59, "2 天"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(OsInfo::formatUptime(seconds), QString::fromUtf8(text)) << seconds;
    }
}

TEST(EnvironmentTexts, TimezoneOffset)
{
    // Offsets are seconds east of UTC. The sign applies to the whole offset, not to the hours
    // alone: -12600 is minus 3.5 hours and must read "-03:30", where rounding the hours down would
    // give -04. Zero takes a plus sign.
    const std::initializer_list<std::pair<int, const char*>> cases = {
        {28800, "+08:00"}, {-12600, "-03:30"}, {0, "+00:00"}, {19800, "+05:30"}, {-3600, "-01:00"}};
    for (const auto& [offset, text] : cases) {
        EXPECT_EQ(OsInfo::formatOffset(offset), QString::fromUtf8(text)) << offset;
    }
    EXPECT_EQ(OsInfo().loggedInUsers, -1) << "no answer: users unknown";
}

TEST(EnvironmentTexts, GpuMemory)
{
    GpuDeviceInfo gpu;
    gpu.memoryTotalBytes = 8589934592;
    gpu.memoryUsedBytes = 6442450944;
    EXPECT_EQ(gpu.memoryText(), QStringLiteral("6.0 GB / 8.0 GB (75%)"));
    // With nothing reported as used, the text shrinks to the total alone instead of showing "0 B"
    // and 0%.
    gpu.memoryUsedBytes = 0;
    EXPECT_EQ(gpu.memoryText(), QStringLiteral("8.0 GB"));
    EXPECT_EQ(gpu.memoryPercent(), 0);
    gpu.memoryTotalBytes = 1000;
    // 704 of 1000 is 70.4 %, which rounds down; with the 90.5 % case below it shows the percentage
    // is rounded and not always raised.
    gpu.memoryUsedBytes = 704;
    EXPECT_EQ(gpu.memoryPercent(), 70);
    gpu.memoryUsedBytes = 905;
    EXPECT_EQ(gpu.memoryPercent(), 91) << "90.5 % rounds away from zero";
    // The used bytes stay at 905, so a missing total must yield 0 rather than a division by zero.
    gpu.memoryTotalBytes = 0;
    EXPECT_EQ(gpu.memoryPercent(), 0);
    EXPECT_EQ(GpuDeviceInfo::formatBytes(1099511627776), QStringLiteral("1.0 TB"));
    // Terabytes are the largest unit, so 2 to the power of 50 stays at "1024.0 TB". Plain bytes
    // carry a decimal as well ("512.0 B"), with zero as the exception.
    EXPECT_EQ(GpuDeviceInfo::formatBytes(1125899906842624), QStringLiteral("1024.0 TB"));
    EXPECT_EQ(GpuDeviceInfo::formatBytes(0), QStringLiteral("0 B"));
    EXPECT_EQ(GpuDeviceInfo::formatBytes(512), QStringLiteral("512.0 B"));
}

// Sets the vendor and leaves the rest at its defaults, so the summary tests depend on the vendor
// and the flags alone.
GpuDeviceInfo gpuOf(GpuVendor vendor)
{
    GpuDeviceInfo gpu;
    gpu.vendor = vendor;
    return gpu;
}

TEST(EnvironmentTexts, GpuStatusSummary)
{
    // Each case starts from a fresh default environment and sets just what matters to it, so no
    // flag leaks from one row into the next.
    struct Case {
        std::function<void(GpuEnvironment&)> setUp;
        const char* summary;
    };
    // The rows walk from ready to absent. NVML together with a CUDA version claims acceleration;
    // NVML alone asks for confirmation; an NVIDIA device without NVML is merely a detected GPU.
    // Several ready back ends are joined with " / " in one sentence. An AMD or Apple device
    // without its runtime is told what is lacking, and an empty device list gives the closing row.
    const std::vector<Case> cases = {
        {[](GpuEnvironment& e) {
             e.nvmlAvailable = true;
             e.cudaVersion = QStringLiteral("12.4");
             e.gpus = {gpuOf(GpuVendor::nvidia)};
         },
            "NVIDIA GPU 加速可用（具体取决于插件兼容性）"},
        {[](GpuEnvironment& e) {
             e.nvmlAvailable = true;
             e.gpus = {gpuOf(GpuVendor::nvidia)};
         },
            "检测到 NVIDIA GPU，驱动加速能力需进一步确认"},
        {[](GpuEnvironment& e) { e.gpus = {gpuOf(GpuVendor::nvidia)}; }, "检测到 GPU 设备"},
        {[](GpuEnvironment& e) {
             e.rocmAvailable = true;
             e.metalAvailable = true;
             e.gpus = {gpuOf(GpuVendor::amd), gpuOf(GpuVendor::apple)};
         },
            "ROCm / Apple Metal 加速可用（具体取决于插件兼容性）"},
        {[](GpuEnvironment& e) { e.gpus = {gpuOf(GpuVendor::amd)}; }, "检测到 AMD GPU，ROCm 未安装"},
        {[](GpuEnvironment& e) { e.gpus = {gpuOf(GpuVendor::intel)}; }, "检测到 Intel GPU"},
        {[](GpuEnvironment& e) { e.gpus = {gpuOf(GpuVendor::apple)}; }, "检测到 Apple GPU（Metal 未就绪）"},
        {[](GpuEnvironment&) {}, "未检测到可用 GPU（NVIDIA / AMD / Intel / Apple）"},
    };
    for (const Case& c : cases) {
        GpuEnvironment environment;
        c.setUp(environment);
        EXPECT_EQ(environment.statusSummary(), QString::fromUtf8(c.summary));
    }
    const GpuEnvironment none;
    EXPECT_TRUE(none.showsNvidiaCard()) << "a machine without GPUs shows the NVIDIA card";
    EXPECT_FALSE(none.showsAmdCard() || none.showsIntelCard() || none.showsAppleCard());
}

// Uses the id as the name too and leaves the kind unspecified and the runtime dependencies
// unverified, which the needs-action test builds on.
SoftwareItem item(const char* id, bool detected = true)
{
    SoftwareItem software;
    software.componentId = QString::fromUtf8(id);
    software.name = QString::fromUtf8(id);
    software.detected = detected;
    return software;
}

TEST(SoftwareRules, RepairPriority)
{
    // Lower numbers are repaired first. Ids are compared with regard to case, so "Python" drops to
    // the default of 40. "ffmpeg-libavcodec" shares the rank of ffmpeg, but "ffprobe2" does not
    // share that of ffprobe.
    const std::initializer_list<std::pair<const char*, int>> cases = {{"package-manager", 0}, {"nodejs", 10},
        {"python", 10}, {"npm", 20}, {"pip", 20}, {"ffmpeg", 30}, {"ffmpeg-libavcodec", 30}, {"ffprobe", 30},
        {"ffprobe2", 40}, {"Python", 40}, {"", 40}, {"libreoffice", 40}};
    for (const auto& [id, priority] : cases) {
        EXPECT_EQ(item(id).repairPriority(), priority) << id;
    }
}

TEST(SoftwareRules, NeedsActionAndStatusLabel)
{
    SoftwareItem current = item("x");
    EXPECT_FALSE(current.needsAction()) << "unspecified kind: runtime dependencies do not count";
    EXPECT_EQ(current.statusLabel(), QStringLiteral("已就绪"));
    // Giving the item a kind is enough to make the unverified runtime dependencies count, although
    // nothing else changed.
    current.kind = SoftwareComponentKind::executable;
    EXPECT_TRUE(current.needsAction());
    EXPECT_EQ(current.statusLabel(), QStringLiteral("运行依赖异常"));
    // Clears the dependency problem first, so that the outdated version is the sole reason left
    // for action and for the label.
    current.runtimeDependenciesVerified = true;
    current.versionOutdated = true;
    EXPECT_TRUE(current.needsAction());
    EXPECT_EQ(current.statusLabel(), QStringLiteral("建议升级"));
    EXPECT_EQ(item("y", false).statusLabel(), QStringLiteral("未安装"));
}

TEST(SoftwareRules, InstallGuideForPlatform)
{
    SoftwareItem software = item("x");
    software.installUrl = QStringLiteral("https://example.test/x");
    software.installGuideLinux = QStringLiteral("apt install x");
    software.installGuideWindows = QStringLiteral("winget install x");
    // An empty guide for a known platform falls back to the install URL, as does a platform
    // without a guide of its own, such as "freebsd" below.
    software.installGuideDarwin.clear();
    EXPECT_EQ(software.installGuideForPlatform(QStringLiteral("Linux")), QStringLiteral("apt install x"));
    EXPECT_EQ(software.installGuideForPlatform(QStringLiteral("Darwin")), software.installUrl);
    software.installGuideDarwin = QStringLiteral("brew install x");
    EXPECT_EQ(software.installGuideForPlatform(QStringLiteral("freebsd")), software.installUrl);
}

TEST(SoftwareRules, LookupsAndActionOrder)
{
    SoftwareInfo info;
    SoftwareItem node = item("nodejs", false);
    node.name = QStringLiteral("Node.js");
    // Listed in an order that differs from the repair order, with one detected item that must be
    // left out. The priorities 30, 10 and 0 have to come back as 0, 10, 30.
    info.software = {item("ffmpeg", false), node, item("ready"), item("package-manager", false)};
    // Names are found regardless of case, while component ids must match exactly.
    EXPECT_TRUE(info.findByName(QStringLiteral("node.js")).has_value());
    EXPECT_FALSE(info.findByComponentId(QStringLiteral("NodeJS")).has_value());
    EXPECT_TRUE(info.hasSoftwareIssues());
    const QList<SoftwareItem> pending = info.actionRequiredSoftware();
    ASSERT_EQ(pending.size(), 3);
    EXPECT_EQ(pending[0].componentId, QStringLiteral("package-manager"));
    EXPECT_EQ(pending[1].componentId, QStringLiteral("nodejs"));
    EXPECT_EQ(pending[2].componentId, QStringLiteral("ffmpeg"));
}

TEST(EnvironmentTexts, HolderTextsWithoutATranslationTable)
{
    EXPECT_EQ(t("environment.fetch_failed", "获取失败: {error}", {{QStringLiteral("error"), QStringLiteral("x")}}),
        QStringLiteral("获取失败: x"));
    // Without arguments the placeholder stays in the text as written instead of being blanked.
    EXPECT_EQ(t("environment.fetch_failed", "获取失败: {error}"),
        QStringLiteral("获取失败: {error}"));
}

} // namespace
} // namespace tolvane
