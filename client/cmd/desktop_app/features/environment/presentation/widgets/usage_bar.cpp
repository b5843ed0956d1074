#include "features/environment/presentation/widgets/usage_bar.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kRadius = 4;
constexpr double kTrackOpacity = 0.2;

} // namespace

QColor usageColor(const ThemeData& theme, double fraction)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    if (fraction > 0.9) {
        return status.error;
    }
    if (fraction > 0.7) {
        return status.warning;
    }
    return status.success;
}

QColor usagePercentColor(const ThemeData& theme, int percent)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    if (percent >= 91) {
        return status.error;
    }
    if (percent >= 71) {
        return status.warning;
    }
    return status.success;
}

UsageBar::UsageBar(double fraction, int height, ColorFn color, QWidget* parent)
    : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), color_(std::move(color))
{
    setFixedHeight(height);
    setMinimumWidth(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void UsageBar::setFraction(double fraction)
{
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    if (clamped != fraction_) {
        fraction_ = clamped;
        update();
    }
}

QColor UsageBar::fillColor() const
{
    const ThemeData& theme = themeOf(this);
    return color_ ? color_(theme) : usageColor(theme, fraction_);
}

void UsageBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    const QRectF track(rect());
    paintRoundedBox(painter, track, kRadius, withAlpha(theme.components.divider.color, kTrackOpacity));
    if (fraction_ > 0) {
        QRectF filled = track;
        filled.setWidth(track.width() * fraction_);
        paintRoundedBox(painter, filled, kRadius, fillColor());
    }
}

} // namespace tolvane
