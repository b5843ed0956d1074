#include "features/lan_share/presentation/compute/compute_node_tile.h"

#include "features/lan_share/presentation/common/lan_looks.h"
#include "core/i18n/tr_literal.h"
#include "core/i18n/joined_text.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"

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

constexpr int kCompactIconSide = 28;
constexpr int kIconSide = 30;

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
    setAccessibleName(joinedParts({label, reading.text}, QStringLiteral(" ")));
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
    : QWidget(parent), compact_(compact)
{
    setObjectName(isLocal ? QStringLiteral("lan_compute_local_node") : QStringLiteral("lan_compute_node_") + node.nodeId);
    icon_ = new TintedBox([isLocal](const ThemeData& t) {
        return TintedBox::Look{isLocal ? t.colorScheme.primaryContainer : t.colorScheme.secondaryContainer, {}, 8};
    });
    auto* iconRow = rowLayout(icon_, {0, 0, 0, 0});
    const ColorFn glyphColour = [isLocal](const ThemeData& t) {
        return isLocal ? t.colorScheme.onPrimaryContainer : t.colorScheme.onSecondaryContainer;
    };
    const QString glyph = isLocal ? QStringLiteral("computer") : QStringLiteral("devices");
    compactGlyph_ = glyphLabel(glyph, kCompactIconSide * 0.55, glyphColour);
    glyph_ = glyphLabel(glyph, kIconSide * 0.55, glyphColour);
    iconRow->addWidget(compactGlyph_, 0, Qt::AlignCenter);
    iconRow->addWidget(glyph_, 0, Qt::AlignCenter);

    if (isLocal)
        badges_.append({computeBadge(t("lan.local_machine", "本机"),
                            [](const ThemeData& t) { return t.colorScheme.primary; }, 72),
            72, 72});
    if (!isLocal && node.allowRemoteInfer)
        badges_.append({computeBadge(t("lan.compute_sharing_allowed", "允许共享"),
                            [](const ThemeData& t) { return statusVisualOf(t).info; }, 80),
            88, 80});
    if (const int running = node.runningPluginCount(); running > 0)
        badges_.append({computeBadge(t("lan.plugin_count", "{count} 个插件",
                                         {{QStringLiteral("count"), QString::number(running)}}),
                            [](const ThemeData& t) {
                                return t.colorScheme.tertiary.isValid() ? t.colorScheme.tertiary : t.colorScheme.secondary;
                            },
                            96),
            104, 96});
    ElidedLabel* name = themedElidedLabel(title, 1, sizeLook(13, QFont::DemiBold, onSurface()));
    name->setObjectName(QStringLiteral("lan_compute_node_title"));
    name_ = name;
    badgeFlow_ = new QWidget(this);
    auto* wrap = new FlowLayout(6, 4, badgeFlow_);
    wrap->setContentsMargins(0, 0, 0, 0);
    const ComputeHardwareStatus& hardware = node.hardware;
    strips_ = {new MetricStrip(QStringLiteral("CPU"), cpuReading(hardware)),
        new MetricStrip(t("lan.memory", "内存"), memoryReading(hardware)),
        new MetricStrip(QStringLiteral("GPU"), gpuReading(hardware.gpu))};
    arrange();
}

void ComputeNodeTile::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    layOutAgain(this, [this] { arrange(); });
}

void ComputeNodeTile::arrange()
{
    auto* row = rowLayout(this, {12, 8, 12, 8}, 10);
    const int side = compact_ ? kCompactIconSide : kIconSide;
    icon_->setFixedSize(side, side);
    compactGlyph_->setVisible(compact_);
    glyph_->setVisible(!compact_);
    row->addWidget(icon_, 0, Qt::AlignTop);

    auto* column = columnLayout(6);
    for (const Badge& badge : std::as_const(badges_))
        badge.view->setMaximumWidth(compact_ ? badge.compactMaxWidth : badge.maxWidth);
    if (compact_) {
        column->addWidget(name_);
        for (const Badge& badge : std::as_const(badges_))
            badgeFlow_->layout()->addWidget(badge.view);
        if (!badges_.isEmpty())
            column->addWidget(badgeFlow_);
        badgeFlow_->setVisible(!badges_.isEmpty());
    } else {
        auto* titleRow = rowLayout(6);
        titleRow->addWidget(name_, 1);
        for (const Badge& badge : std::as_const(badges_))
            titleRow->addWidget(badge.view);
        column->addLayout(titleRow);
        badgeFlow_->hide();
    }
    QBoxLayout* bars = compact_ ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    bars->setSpacing(compact_ ? 4 : 12);
    for (MetricStrip* strip : std::as_const(strips_))
        bars->addWidget(strip, 1);
    column->addLayout(bars);
    row->addLayout(column, 1);
}

} // namespace tolvane
