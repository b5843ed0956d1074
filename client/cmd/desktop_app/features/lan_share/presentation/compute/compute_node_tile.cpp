#include "features/lan_share/presentation/compute/compute_node_tile.h"

#include "features/lan_share/presentation/common/lan_looks.h"
#include "features/lan_share/presentation/common/lan_text.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/tinted_box.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

ColorFn secondaryText()
{
    return [](const ThemeData& t) { return semanticColorsOf(t).textSecondary; };
}

} // namespace

QWidget* computeBadge(const QString& text, ColorFn color, int maxWidth, const QString& key)
{
    auto* box = new TintedBox([color](const ThemeData& t) {
        const QColor c = color(t);
        return TintedBox::Look{withAlpha(c, 30), {withAlpha(c, 80), 1}, 6};
    });
    if (!key.isEmpty())
        box->setObjectName(key);
    box->setMaximumWidth(maxWidth);
    auto* row = rowLayout(box, {6, 1, 6, 1});
    ElidedLabel* label = themedElidedLabel(text, 1, sizeLook(11, QFont::Medium, color));
    label->setAccessibleName(text);
    row->addWidget(label);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

MetricStrip::MetricStrip(const QString& label, const MetricReading& reading, QWidget* parent)
    : QWidget(parent), reading_(reading)
{
    auto* column = columnLayout(this, {0, 0, 0, 7}, 0);
    auto* row = rowLayout(6);
    row->addWidget(themedElidedLabel(label, 1, sizeLook(11, QFont::Normal, lanMutedText())));
    ElidedLabel* value = themedElidedLabel(reading.text, 1, sizeLook(11, QFont::Medium, secondaryText()));
    value->setObjectName(QStringLiteral("lan_compute_metric_value"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value, 1);
    column->addLayout(row);
    setToolTip(reading.tooltip);
    setAccessibleName(label + QLatin1Char(' ') + reading.text);
}

QColor MetricStrip::fillColor() const
{
    const ThemeData& theme = themeOf(this);
    switch (metricBand(reading_.fraction)) {
    case MetricBand::muted:
        return semanticColorsOf(theme).textTertiary;
    case MetricBand::error:
        return statusVisualOf(theme).error;
    case MetricBand::warning:
        return statusVisualOf(theme).warning;
    case MetricBand::success:
        return statusVisualOf(theme).success;
    }
    return {};
}

void MetricStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(0, height() - 4, width(), 3);
    painter.setBrush(semanticColorsOf(themeOf(this)).surfaceMuted);
    painter.drawRoundedRect(track, 1.5, 1.5);
    if (!reading_.fraction)
        return;
    const double fraction = std::clamp(*reading_.fraction, 0.0, 1.0);
    if (fraction <= 0)
        return;
    painter.setBrush(fillColor());
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), 1.5, 1.5);
}

ComputeNodeTile::ComputeNodeTile(const ComputeNodeInfo& node, bool isLocal, const QString& title, bool compact,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(isLocal ? QStringLiteral("lan_compute_local_node") : QStringLiteral("lan_compute_node_") + node.nodeId);
    auto* row = rowLayout(this, {12, 8, 12, 8}, 10);
    const int side = compact ? 28 : 30;
    auto* icon = new TintedBox([isLocal](const ThemeData& t) {
        return TintedBox::Look{isLocal ? t.colorScheme.primaryContainer : t.colorScheme.secondaryContainer, {}, 8};
    });
    icon->setFixedSize(side, side);
    auto* iconRow = rowLayout(icon, {0, 0, 0, 0});
    iconRow->addWidget(glyphLabel(isLocal ? QStringLiteral("computer") : QStringLiteral("devices"), side * 0.55,
                           [isLocal](const ThemeData& t) {
                               return isLocal ? t.colorScheme.onPrimaryContainer : t.colorScheme.onSecondaryContainer;
                           }),
        0, Qt::AlignCenter);
    row->addWidget(icon, 0, Qt::AlignTop);

    auto* column = columnLayout(6);
    QList<QWidget*> badges;
    if (isLocal)
        badges.append(computeBadge(lanTr("lan.local_machine", QStringLiteral("本机")),
            [](const ThemeData& t) { return t.colorScheme.primary; }, 72));
    if (!isLocal && node.allowRemoteInfer)
        badges.append(computeBadge(lanTr("lan.compute_sharing_allowed", QStringLiteral("允许共享")),
            [](const ThemeData& t) { return statusVisualOf(t).info; }, compact ? 88 : 80));
    if (const int running = node.runningPluginCount(); running > 0)
        badges.append(computeBadge(lanTr("lan.plugin_count", QStringLiteral("{count} 个插件"),
                                       {{QStringLiteral("count"), QString::number(running)}}),
            [](const ThemeData& t) {
                return t.colorScheme.tertiary.isValid() ? t.colorScheme.tertiary : t.colorScheme.secondary;
            },
            compact ? 104 : 96));
    ElidedLabel* name = themedElidedLabel(title, 1, sizeLook(13, QFont::DemiBold, onSurface()));
    name->setObjectName(QStringLiteral("lan_compute_node_title"));
    if (compact) {
        column->addWidget(name);
        if (!badges.isEmpty()) {
            auto* flow = new QWidget;
            auto* wrap = new FlowLayout(6, 4, flow);
            wrap->setContentsMargins(0, 0, 0, 0);
            for (QWidget* badge : badges)
                wrap->addWidget(badge);
            column->addWidget(flow);
        }
    } else {
        auto* titleRow = rowLayout(6);
        titleRow->addWidget(name, 1);
        for (QWidget* badge : badges)
            titleRow->addWidget(badge);
        column->addLayout(titleRow);
    }
    const ComputeHardwareStatus& hardware = node.hardware;
    QBoxLayout* bars = compact ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    bars->setSpacing(compact ? 4 : 12);
    bars->addWidget(new MetricStrip(QStringLiteral("CPU"), cpuReading(hardware)), 1);
    bars->addWidget(new MetricStrip(lanTr("lan.memory", QStringLiteral("内存")), memoryReading(hardware)), 1);
    bars->addWidget(new MetricStrip(QStringLiteral("GPU"), gpuReading(hardware.gpu)), 1);
    column->addLayout(bars);
    row->addLayout(column, 1);
}

} // namespace tolvane
