/*
 * Paints a rounded track and, over it, a rounded bar as wide as the value's share of the width,
 * with colours asked from the theme at each paint.
 */
#include "features/task_monitor/presentation/screens/task_progress_bar.h"

#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QPainter>

#include <algorithm>

namespace tolvane {

TaskProgressBar::TaskProgressBar(int height, double radius, Color bar, Color track, QWidget* parent)
    : QWidget(parent), radius_(radius), bar_(std::move(bar)), track_(std::move(track))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(24);
    watchTheme(this, [this] { update(); });
}

void TaskProgressBar::setValue(double value)
{
    // Expects a fraction, so a percent has to be divided by 100 first: 45 would be clamped to 1
    // and show a full bar.
    const double clamped = std::clamp(value, 0.0, 1.0);
    // Compared after clamping, so going from 1.2 to 1.5 causes no repaint.
    if (clamped == value_)
        return;
    value_ = clamped;
    update();
}

void TaskProgressBar::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF whole = rect();
    painter.setBrush(track_(theme));
    painter.drawRoundedRect(whole, radius_, radius_);
    if (value_ <= 0)
        return;
    QRectF filled = whole;
    // A value of 0.25 on a bar 200 wide fills 50.
    filled.setWidth(whole.width() * value_);
    painter.setBrush(bar_(theme));
    painter.drawRoundedRect(filled, radius_, radius_);
}

} // namespace tolvane
