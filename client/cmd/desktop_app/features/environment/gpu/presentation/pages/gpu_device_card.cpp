#include "features/environment/gpu/presentation/pages/gpu_device_card.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/environment/gpu/presentation/pages/gpu_vendor_badge.h"
#include "features/environment/presentation/widgets/environment_small_views.h"
#include "features/environment/presentation/widgets/usage_bar.h"
#include "core/labels/format_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kMemoryTop = 16;
constexpr int kMetricsTop = 12;
constexpr int kGap = 12;
constexpr int kBarHeight = 8;
constexpr int kMetricSpacing = 24;
constexpr int kMetricLineSpacing = 8;

// One live figure: its icon, "label: " and the value.
QWidget* metricChip(const QString& glyph, const QString& label, const QString& value)
{
    auto* chip = new QWidget;
    chip->setObjectName(QStringLiteral("environment_gpu_metric"));
    chip->setAccessibleName(labelledValue(label, value));
    auto* row = rowLayout(chip, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    auto* name = themedLabel(label + QStringLiteral(": "), sizeLook(12, 400, onSurfaceVariant()));
    name->setWordWrap(false);
    row->addWidget(name);
    row->addSpacing(-4);
    auto* shown = themedLabel(value, monoLook(12, 600, onSurface()));
    shown->setWordWrap(false);
    row->addWidget(shown);
    return chip;
}

} // namespace

QPair<QString, QString> computeCapabilityChip(const GpuDeviceInfo& gpu)
{
    switch (gpu.vendor) {
    case GpuVendor::nvidia: return {QStringLiteral("CC ") + gpu.computeCapability, t("environment.gpu.cuda_capability", "CUDA 计算能力")};
    case GpuVendor::amd: return {gpu.computeCapability, t("environment.gpu.gfx_version", "GFX 版本")};
    case GpuVendor::apple: return {gpu.computeCapability, t("environment.gpu.apple_cores", "GPU 核心 / Metal")};
    case GpuVendor::intel:
    case GpuVendor::unknown: break;
    }
    return {gpu.computeCapability, t("environment.gpu.compute_capability", "计算能力")};
}

GpuDeviceCard::GpuDeviceCard(const GpuDeviceInfo& gpu, QWidget* parent) : EnvironmentCard(kPadding, parent)
{
    setObjectName(QStringLiteral("environment_gpu_device"));
    auto* title = rowLayout(0);
    title->addWidget(environmentBadge(QStringLiteral("GPU ") + QString::number(gpu.index), environmentPrimary(), 12, 700, 0.1, 0, 6));
    title->addSpacing(8);
    title->addWidget(gpuVendorBadge(gpu.vendor));
    title->addSpacing(12);
    title->addWidget(themedLabel(gpu.name, sizeLook(16, 600, onSurface())), 1);
    if (!gpu.computeCapability.isEmpty()) {
        const auto [text, tooltip] = computeCapabilityChip(gpu);
        auto* chip = environmentBadge(text, onSurfaceVariant(), 11, 500, 0.1, 0, 6,
            QStringLiteral("environment_gpu_compute_capability"));
        chip->setToolTip(tooltip);
        title->addWidget(chip);
    }
    column()->addLayout(title);

    column()->addSpacing(kMemoryTop);
    auto* memory = rowLayout(kGap);
    auto* label = themedLabel(gpu.vendor == GpuVendor::apple ? t("environment.gpu.unified_memory", "统一内存") : t("environment.gpu.video_memory", "显存"),
        sizeLook(13, 400, onSurface()), QStringLiteral("environment_gpu_memory_label"));
    label->setWordWrap(false);
    memory->addWidget(label);
    const int percent = gpu.memoryPercent();
    auto* bar = new UsageBar(percent / 100.0, kBarHeight,
        [percent](const ThemeData& theme) { return usagePercentColor(theme, percent); });
    bar->setObjectName(QStringLiteral("environment_gpu_memory_bar"));
    memory->addWidget(bar, 1);
    auto* text = themedLabel(gpu.memoryText(), monoLook(12, 400, onSurfaceVariant()), QStringLiteral("environment_gpu_memory_text"));
    text->setWordWrap(false);
    memory->addWidget(text);
    column()->addLayout(memory);

    QList<QWidget*> metrics;
    if (gpu.gpuUtilization) {
        metrics << metricChip(QStringLiteral("speed"), t("environment.gpu.utilization", "GPU 利用率"), formatPercent(*gpu.gpuUtilization / 100.0));
    }
    if (gpu.temperature) {
        metrics << metricChip(QStringLiteral("thermostat"), t("environment.gpu.temperature", "温度"), QString::number(*gpu.temperature) + QStringLiteral("°C"));
    }
    if (gpu.powerWatts) {
        QString power = QString::number(*gpu.powerWatts) + QLatin1Char('W');
        if (gpu.powerLimitWatts) {
            power += QStringLiteral(" / ") + QString::number(*gpu.powerLimitWatts) + QLatin1Char('W');
        }
        metrics << metricChip(QStringLiteral("bolt"), t("environment.gpu.power", "功耗"), power);
    }
    if (gpu.fanSpeed && *gpu.fanSpeed > 0) {
        metrics << metricChip(QStringLiteral("air"), t("environment.gpu.fan", "风扇"), formatPercent(*gpu.fanSpeed / 100.0));
    }
    if (!metrics.isEmpty()) {
        column()->addSpacing(kMetricsTop);
        auto* figures = new QWidget;
        auto* flow = new FlowLayout(kMetricSpacing, kMetricLineSpacing, figures);
        for (QWidget* metric : metrics) {
            flow->addWidget(metric);
        }
        column()->addWidget(figures);
    }
}

} // namespace tolvane
