/*
 * Lays out one GPU's title row, memory row and live figures, and keeps them current without
 * rebuilding widgets. Most labels, the bar and the visibility rules are bound through a Follow on
 * gpuChanged and read gpu_ again when it fires. setGpu() replaces the record and then emits that
 * signal. A figure the device does not report hides its chip, and the whole block of figures hides
 * when none is left.
 */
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

#include <optional>

namespace tolvane {

namespace {

constexpr int kMemoryTop = 16;
// This is a margin inside the figures widget and not spacing in the card's column, so the gap
// disappears together with the figures.
constexpr int kMetricsTop = 12;
constexpr int kGap = 12;
constexpr int kGpuBarHeight = 8;
constexpr int kMetricSpacing = 24;
constexpr int kMetricLineSpacing = 8;

// One live figure: its icon, "label: " and the value; shown while the device reports it.
QWidget* metricChip(const Follow& follow, const QString& glyph, std::function<QString()> label,
    std::function<std::optional<QString>()> value)
{
    auto* chip = new QWidget;
    chip->setObjectName(QStringLiteral("environment_gpu_metric"));
    // The bindings run again long after this function has returned, so the lambdas hold label and
    // value by copy. The accessible name joins both, because the visible text is split over two
    // labels.
    bindValue(chip, follow, [label, value] { return labelledValue(label(), value().value_or(QString())); }, &QWidget::setAccessibleName);
    // Hiding depends on whether a value exists, not on its text. The empty fallback string used by
    // the other bindings belongs to the hidden state.
    bindShown(chip, follow, [value] { return value().has_value(); });
    auto* row = rowLayout(chip, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    auto* name = environmentBoundLabel(follow, [label] { return label() + QStringLiteral(": "); }, sizeLook(12, 400, onSurfaceVariant()));
    name->setWordWrap(false);
    row->addWidget(name);
    // Cancels the row's spacing of 4, since the name already ends with a colon and a space.
    row->addSpacing(-4);
    auto* shown = environmentBoundLabel(follow, [value] { return value().value_or(QString()); }, monoLook(12, 600, onSurface()));
    shown->setWordWrap(false);
    row->addWidget(shown);
    return chip;
}

} // namespace

// Only NVIDIA gets a prefix: "8.6" becomes "CC 8.6", while an AMD value is shown as reported. An
// empty NVIDIA capability would still give "CC ", so callers have to test computeCapability itself
// and not the chip text.
QPair<QString, QString> computeCapabilityChip(const GpuDeviceInfo& gpu)
{
    switch (gpu.vendor) {
    case GpuVendor::nvidia: return {QStringLiteral("CC ") + gpu.computeCapability, t("environment.gpu.cuda_capability", "CUDA 计算能力")};
    case GpuVendor::amd: return {gpu.computeCapability, t("environment.gpu.gfx_version", "GFX 版本")};
    case GpuVendor::apple: return {gpu.computeCapability, t("environment.gpu.apple_cores", "GPU 核心 / Metal")};
    // Both leave the switch for the general tooltip. There is no default case, so a compiler that
    // warns about unhandled enum values can point out a new vendor here.
    case GpuVendor::intel:
    case GpuVendor::unknown: break;
    }
    return {gpu.computeCapability, t("environment.gpu.compute_capability", "计算能力")};
}

GpuDeviceCard::GpuDeviceCard(const GpuDeviceInfo& gpu, QWidget* parent) : EnvironmentCard(kPadding, parent), gpu_(gpu)
{
    setObjectName(QStringLiteral("environment_gpu_device"));
    const Follow follow(this, &GpuDeviceCard::gpuChanged);
    auto* title = rowLayout(0);
    // The number and vendor badges are made from the constructor argument and are not bound to
    // gpuChanged. A card must therefore not be reused for a device with another number or vendor.
    title->addWidget(environmentBadge(QStringLiteral("GPU ") + QString::number(gpu.index), environmentPrimary(), 12, 700, 0.1, 0, 6));
    title->addSpacing(8);
    title->addWidget(gpuVendorBadge(gpu.vendor));
    title->addSpacing(12);
    title->addWidget(environmentBoundLabel(follow, [this] { return gpu_.name; }, sizeLook(16, 600, onSurface())), 1);
    auto* chip = environmentBadge(QString(), onSurfaceVariant(), 11, 500, 0.1, 0, 6, QStringLiteral("environment_gpu_compute_capability"));
    bindText(chip, follow, [this] { return computeCapabilityChip(gpu_).first; });
    bindValue(static_cast<QWidget*>(chip), follow, [this] { return computeCapabilityChip(gpu_).second; }, &QWidget::setToolTip);
    // Tests the raw field because the chip text of an NVIDIA device is never empty.
    bindShown(chip, follow, [this] { return !gpu_.computeCapability.isEmpty(); });
    title->addWidget(chip);
    column()->addLayout(title);

    column()->addSpacing(kMemoryTop);
    auto* memory = rowLayout(kGap);
    auto* label = environmentBoundLabel(follow,
        [this] {
            return gpu_.vendor == GpuVendor::apple ? t("environment.gpu.unified_memory", "统一内存") : t("environment.gpu.video_memory", "显存");
        },
        sizeLook(13, 400, onSurface()), QStringLiteral("environment_gpu_memory_label"));
    label->setWordWrap(false);
    memory->addWidget(label);
    // Fraction, colour and text all start from the same rounded memoryPercent(), so they agree: 6
    // GB of 8 GB gives 75, a bar filled to 0.75 and the colour for 75.
    auto* bar = new UsageBar(gpu.memoryPercent() / 100.0, kGpuBarHeight,
        [this](const ThemeData& theme) { return usagePercentColor(theme, gpu_.memoryPercent()); });
    bar->setObjectName(QStringLiteral("environment_gpu_memory_bar"));
    bindValue(bar, follow, [this] { return gpu_.memoryPercent() / 100.0; }, &UsageBar::setFraction);
    memory->addWidget(bar, 1);
    auto* text = environmentBoundLabel(follow, [this] { return gpu_.memoryText(); }, monoLook(12, 400, onSurfaceVariant()),
        QStringLiteral("environment_gpu_memory_text"));
    text->setWordWrap(false);
    memory->addWidget(text);
    column()->addLayout(memory);

    const QList<QWidget*> metrics = {
        metricChip(follow, QStringLiteral("speed"), [] { return t("environment.gpu.utilization", "GPU 利用率"); },
            [this]() -> std::optional<QString> {
                // A reported 0 is a real reading and is shown; the chip is hidden just for an
                // absent value.
                if (!gpu_.gpuUtilization) {
                    return std::nullopt;
                }
                return formatPercent(*gpu_.gpuUtilization / 100.0);
            }),
        metricChip(follow, QStringLiteral("thermostat"), [] { return t("environment.gpu.temperature", "温度"); },
            [this]() -> std::optional<QString> {
                if (!gpu_.temperature) {
                    return std::nullopt;
                }
                return QString::number(*gpu_.temperature) + QStringLiteral("°C");
            }),
        metricChip(follow, QStringLiteral("bolt"), [] { return t("environment.gpu.power", "功耗"); },
            [this]() -> std::optional<QString> {
                if (!gpu_.powerWatts) {
                    return std::nullopt;
                }
                QString power = QString::number(*gpu_.powerWatts) + QLatin1Char('W');
                // The limit is an addition to the reading: 120 with a limit of 200 gives "120W /
                // 200W", 120 alone gives "120W", and a limit without a reading shows nothing.
                if (gpu_.powerLimitWatts) {
                    power += QStringLiteral(" / ") + QString::number(*gpu_.powerLimitWatts) + QLatin1Char('W');
                }
                return power;
            }),
        metricChip(follow, QStringLiteral("air"), [] { return t("environment.gpu.fan", "风扇"); },
            [this]() -> std::optional<QString> {
                // Unlike utilization, a fan speed of 0 is treated as no reading. The visibility
                // rule of the whole figures block repeats this test, and the two must stay the
                // same, or a fan at 0 would leave an empty block with its top margin.
                if (!gpu_.fanSpeed || *gpu_.fanSpeed <= 0) {
                    return std::nullopt;
                }
                return formatPercent(*gpu_.fanSpeed / 100.0);
            }),
    };
    auto* figures = new QWidget;
    auto* figuresColumn = columnLayout(figures, {0, kMetricsTop, 0, 0}, 0);
    auto* flowBox = new QWidget;
    auto* flow = new FlowLayout(kMetricSpacing, kMetricLineSpacing, flowBox);
    // The order of the list is the order on screen; the flow layout wraps chips that do not fit in
    // the width.
    for (QWidget* metric : metrics) {
        flow->addWidget(metric);
    }
    figuresColumn->addWidget(flowBox);
    column()->addWidget(figures);
    bindShown(figures, follow, [this] {
        return gpu_.gpuUtilization || gpu_.temperature || gpu_.powerWatts || (gpu_.fanSpeed && *gpu_.fanSpeed > 0);
    });
    // The bar's colour follows the share of memory used.
    connect(this, &GpuDeviceCard::gpuChanged, bar, qOverload<>(&QWidget::update));
}

void GpuDeviceCard::setGpu(const GpuDeviceInfo& gpu)
{
    // The record must change before the signal, because the bindings read gpu_ and the signal
    // carries no data.
    gpu_ = gpu;
    emit gpuChanged();
}

} // namespace tolvane
