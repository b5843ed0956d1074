/*
 * Paints a checkable button as a track with a round knob, leaving clicks, keys and the on/off
 * state to QAbstractButton.
 */
#include "features/lan_share/presentation/common/lan_switch.h"

#include "core/widgets/theme_context.h"

#include <QPainter>

namespace tolvane {

LanSwitch::LanSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Called in a constructor, sizeHint() resolves to this class's version, so a subclass's
    // override would not count here.
    setFixedSize(sizeHint());
}

void LanSwitch::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pulled in by 1 pixel so that the 1.5 wide outline, which reaches 0.75 beyond the track, is
    // not cut off.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(isChecked() ? Qt::NoPen : QPen(colors.outline, 1.5));
    painter.setBrush(isChecked() ? colors.primary : colors.surfaceContainerHighest);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At 44 by 24 the track is 22 high and runs from x 1 to 43. On, the knob is 16 wide and starts
    // at 43 - 3 - 16 = 24; off, it is 12 wide and starts at 6.
    const double knob = isChecked() ? track.height() - 6 : track.height() - 10;
    const double x = isChecked() ? track.right() - 3 - knob : track.left() + 5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? colors.onPrimary : colors.outline);
    painter.drawEllipse(QRectF(x, track.center().y() - knob / 2, knob, knob));
}

} // namespace tolvane
