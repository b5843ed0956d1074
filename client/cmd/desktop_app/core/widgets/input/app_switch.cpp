/*
 * Paints a checkable button as a track with a knob, taking both shape and colours from the checked
 * state and the theme at each paint. QAbstractButton does the toggling, so the switch holds no
 * state of its own.
 */
#include "core/widgets/input/app_switch.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>

#include <QPainter>

namespace tolvane {

AppSwitch::AppSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

AppSwitch::AppSwitch(const QString& spokenName, QWidget* parent) : AppSwitch(parent)
{
    setAccessibleName(spokenName);
}

void AppSwitch::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 so that the 1.5 wide outline, which straddles the edge, is not cut off by the
    // widget's bounds.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    painter.setPen(isChecked() ? Qt::NoPen : QPen(colors.outline, 1.5));
    painter.setBrush(isChecked() ? colors.primary : colors.surfaceContainerHighest);
    painter.drawRoundedRect(box, radius, radius);
    // At 44 by 24 the track spans 1 to 43 with radius 11: on, the knob has radius 8 at x 32; off,
    // radius 5 at x 12.
    const double knob = isChecked() ? radius - 3 : radius - 6;
    const QPointF centre(isChecked() ? box.right() - radius : box.left() + radius, box.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? colors.onPrimary : colors.outline);
    painter.drawEllipse(centre, knob, knob);
}

QWidget* labelledSwitch(AppSwitch* toggle, const QString& name, const QString& labelKey)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 0}, 8);
    line->addWidget(themedLabel(name, styleLook(&TextTheme::labelLarge, onSurfaceVariant()), labelKey));
    toggle->setAccessibleName(name);
    line->addWidget(toggle);
    return row;
}

} // namespace tolvane
