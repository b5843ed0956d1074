/*
 * Draws a rounded track and, over it, a fill whose width follows a fraction that is clamped before
 * it is stored, so painting need not check its range.
 */
#include "features/run_workspace/presentation/common/workspace_progress_bar.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

#include <algorithm>

namespace tolvane {

WorkspaceProgressBar::WorkspaceProgressBar(double fraction, QWidget* parent)
    : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0))
{
    setObjectName(QStringLiteral("run_workspace_progress"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WorkspaceProgressBar::setFraction(double fraction)
{
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // The comparison comes after clamping, so 1.2 on an already full bar causes no repaint.
    if (clamped == fraction_)
        return;
    fraction_ = clamped;
    update();
}

double WorkspaceProgressBar::fractionOf(double part, double whole)
{
    // Keeps a zero whole out of the division below; 3 of 4 gives 0.75 and 5 of 4 gives 1.
    if (whole <= 0)
        return 0;
    return std::clamp(part / whole, 0.0, 1.0);
}

void WorkspaceProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    const QRectF track(rect());
    const double radius = track.height() / 2;
    paintRoundedBox(painter, track, radius, colors.surfaceContainerHighest);
    if (fraction_ > 0) {
        QRectF filled = track;
        // Never narrower than the bar is high, so the rounded ends keep their shape: at 200 by 6,
        // a fraction of 0.01 would be 2 wide and is drawn 6 wide.
        filled.setWidth(std::max(track.height(), track.width() * fraction_));
        paintRoundedBox(painter, filled, radius, colors.primary);
    }
}

} // namespace tolvane
