/*
 * Turns a GPU record into the rows of each vendor's card and builds the card that shows them. The
 * four row functions hold no state and give a full list on every call, with label, value, state,
 * hint and link in that order. gpuVendorCard() calls its `rows` function once for the count, and
 * each GpuInfoRow then calls it again and picks its own entry by index. Number and order of the
 * rows must therefore not depend on the record.
 */
#include "features/environment/gpu/presentation/pages/gpu_vendor_cards.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "features/environment/gpu/presentation/pages/gpu_vendor_badge.h"
#include "features/environment/presentation/widgets/environment_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// This page serves three rows, NVML, driver and CUDA driver version, since their hints all point
// to installing or updating the NVIDIA driver.
const QString kNvidiaDriverPage = QStringLiteral("https://www.nvidia.com/Download/index.aspx");
const QString kCudnnPage = QStringLiteral("https://developer.nvidia.com/cudnn");
const QString kRocmGuide = QStringLiteral("https://rocm.docs.amd.com/projects/install-on-linux/en/latest/");
const QString kAmdSupport = QStringLiteral("https://www.amd.com/en/support");
const QString kIntelDriverGuide = QStringLiteral("https://dgpu-docs.intel.com/driver/installation.html");
const QString kOneApiPage = QStringLiteral(
    "https://www.intel.com/content/www/us/en/developer/tools/oneapi/base-toolkit-download.html");
const QString kPytorchInstall = QStringLiteral("https://pytorch.org/get-started/locally/");

constexpr int kBadgeGap = 10;
constexpr int kTitleGap = 16;

// Covers components that are present but report no version, and version strings that are empty
// because nothing was found; the caller picks the fallback that fits.
QString orText(const QString& value, const QString& fallback)
{
    return value.isEmpty() ? fallback : value;
}

// Never gives `optional`. A row that may be missing without harm has to choose that state itself,
// as the CUDA toolkit row does.
GpuInfoState stateOf(bool available)
{
    return available ? GpuInfoState::available : GpuInfoState::unavailable;
}

} // namespace

// NVML goes by its flag, the two driver rows by whether a version string is present, and the
// toolkit and cuDNN by a flag with the version as value. With cudaRuntimeAvailable true and an
// empty version the toolkit row reads "已安装" and is available. With the flag false it reads
// "未安装（可选）" and is optional, so it gets the info mark and a hint without a link.
QList<GpuInfoRowSpec> nvidiaRows(const GpuEnvironment& e)
{
    return {
        {t("environment.gpu.nvml_library", "NVML 库"), e.nvmlAvailable ? t("environment.gpu.available", "可用") : t("environment.gpu.unavailable", "不可用"), stateOf(e.nvmlAvailable),
            t("environment.gpu.nvml_hint", "安装 NVIDIA 驱动后 NVML 将自动可用。"), kNvidiaDriverPage},
        {t("environment.gpu.nvidia_driver", "NVIDIA 驱动"), orText(e.driverVersion, t("environment.gpu.not_detected", "未检测到")), stateOf(!e.driverVersion.isEmpty()),
            t("environment.gpu.nvidia_driver_hint", "前往 NVIDIA 官网下载并安装与您显卡匹配的驱动程序。"), kNvidiaDriverPage},
        {t("environment.gpu.cuda_driver", "CUDA 驱动版本"), orText(e.cudaVersion, t("environment.gpu.not_detected", "未检测到")), stateOf(!e.cudaVersion.isEmpty()),
            t("environment.gpu.cuda_driver_hint", "更新 NVIDIA 驱动即可获得 CUDA 驱动支持。"), kNvidiaDriverPage},
        {t("environment.gpu.cuda_toolkit", "CUDA 开发工具 (nvcc)"),
            e.cudaRuntimeAvailable ? orText(e.cudaRuntimeVersion, t("environment.installed", "已安装")) : t("environment.gpu.not_installed_optional", "未安装（可选）"),
            e.cudaRuntimeAvailable ? GpuInfoState::available : GpuInfoState::optional,
            t("environment.gpu.cuda_toolkit_hint", "仅开发或编译 CUDA 程序时需要；AI 插件使用自带运行时，无需安装。"), {}},
        {QStringLiteral("cuDNN"), e.cudnnAvailable ? orText(e.cudnnVersion, t("environment.installed", "已安装")) : t("environment.gpu.not_detected", "未检测到"),
            stateOf(e.cudnnAvailable), t("environment.gpu.cudnn_hint", "cuDNN 可加速深度学习推理，安装后 AI 模型运行更快。"), kCudnnPage},
    };
}

// ROCm is judged by its flag alone: with the flag set and no version it still counts as available
// and reads "可用". The driver has no flag, so an empty version string means not detected.
QList<GpuInfoRowSpec> amdRows(const GpuEnvironment& e)
{
    return {
        {QStringLiteral("ROCm"), e.rocmAvailable ? orText(e.rocmVersion, t("environment.gpu.available", "可用")) : t("environment.not_installed", "未安装"), stateOf(e.rocmAvailable),
            t("environment.gpu.rocm_hint", "ROCm 仅支持部分 AMD 显卡和 Linux 发行版，请先确认设备在官方支持矩阵中。"), kRocmGuide},
        {t("environment.gpu.amd_driver", "AMD 驱动"), orText(e.amdDriverVersion, t("environment.gpu.not_detected", "未检测到")), stateOf(!e.amdDriverVersion.isEmpty()),
            t("environment.gpu.amd_driver_hint", "未检测到 Linux amdgpu 驱动版本；这不一定代表没有显卡，请以设备列表为准。"), kAmdSupport},
    };
}

// The xpu-smi row shows only its flag. The driver is judged by its version string, and oneAPI by
// its flag with the version as value, so the three rows can disagree within one record.
QList<GpuInfoRowSpec> intelRows(const GpuEnvironment& e)
{
    return {
        {QStringLiteral("xpu-smi"), e.intelGpuToolsAvailable ? t("environment.gpu.available", "可用") : t("environment.not_installed", "未安装"),
            stateOf(e.intelGpuToolsAvailable), t("environment.gpu.xpu_smi_hint", "xpu-smi 主要面向 Intel 独显/数据中心 GPU，集显可能没有该工具。"),
            kIntelDriverGuide},
        {t("environment.gpu.intel_driver", "Intel 驱动"), orText(e.intelDriverVersion, t("environment.gpu.not_detected", "未检测到")), stateOf(!e.intelDriverVersion.isEmpty()),
            t("environment.gpu.intel_driver_hint", "未检测到 xe/i915 驱动版本；这不一定代表没有 Intel GPU，请以设备列表为准。"), kIntelDriverGuide},
        {QStringLiteral("oneAPI"), e.oneapiAvailable ? orText(e.oneapiVersion, t("environment.gpu.available", "可用")) : t("environment.not_installed", "未安装"),
            stateOf(e.oneapiAvailable),
            t("environment.gpu.oneapi_hint", "oneAPI 是开发/运行工具链，是否能用于 GPU 推理还取决于设备型号、驱动和框架支持。"), kOneApiPage},
    };
}

// The GPU Family row has neither hint nor link, so GpuInfoRow builds no guide for it even when the
// family is unknown. The Metal row has a hint but no link.
QList<GpuInfoRowSpec> appleRows(const GpuEnvironment& e)
{
    return {
        {QStringLiteral("Metal GPU"), e.metalAvailable ? t("environment.gpu.available", "可用") : t("environment.gpu.unavailable", "不可用"),
            stateOf(e.metalAvailable), t("environment.gpu.metal_hint", "请确保 macOS 已更新至最新版本。"), {}},
        {QStringLiteral("GPU Family"), orText(e.metalGpuFamily, t("environment.unknown", "未知")), stateOf(!e.metalGpuFamily.isEmpty()), {}, {}},
        {QStringLiteral("PyTorch MPS"), e.mpsAvailable ? t("environment.gpu.available", "可用") : t("environment.gpu.not_detected", "未检测到"),
            stateOf(e.mpsAvailable), t("environment.gpu.mps_hint", "MPS 后端需要 PyTorch ≥ 1.12 且 macOS ≥ 12.3。"), kPytorchInstall},
    };
}

// `title` and `rows` are copied into bindings that run after this function returns, so they must
// not capture references to locals of the caller.
QWidget* gpuVendorCard(GpuVendor vendor, const Follow& follow, std::function<QString()> title,
    std::function<QList<GpuInfoRowSpec>()> rows)
{
    auto* card = new EnvironmentCard;
    card->setObjectName(QStringLiteral("environment_gpu_vendor_card"));
    bindValue(static_cast<QWidget*>(card), follow, title, &QWidget::setAccessibleName);
    // The NVIDIA card keeps the default border of EnvironmentCard; the others get theirs in the
    // vendor's colour at 0.2.
    if (vendor != GpuVendor::nvidia) {
        card->setBorder(gpuVendorColor(vendor), 0.2);
    }
    auto* heading = rowLayout(kBadgeGap);
    heading->addWidget(gpuVendorBadge(vendor));
    heading->addWidget(environmentBoundLabel(follow, title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)), 1);
    card->column()->addLayout(heading);
    card->column()->addSpacing(kTitleGap);
    // Counted once, when the card is built. A list that grows later gets no further row.
    const qsizetype count = rows().size();
    for (qsizetype i = 0; i < count; ++i) {
        // QList::value() gives a default spec (empty texts, unavailable) for an index past the
        // end, where at() would assert or read out of bounds. The last argument is true for the
        // final row only: with five rows, at i = 4.
        card->column()->addWidget(new GpuInfoRow(follow, [rows, i] { return rows().value(i); }, i + 1 == count));
    }
    return card;
}

} // namespace tolvane
