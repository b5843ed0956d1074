/*
 * Paints check box and radio button indicators itself and leaves other drawing to the Fusion base
 * style, except the focus frame of buttons and tabs, which it drops. drawPrimitive picks the
 * painter function; both painters take their colours from colorsFor and their square from
 * indicatorRect. pixelMetric reports the same size that indicatorRect aims for, so layouts reserve
 * the space that is painted.
 */
#include "core/theme/control_style.h"

#include "core/theme/color_lerp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

namespace tolvane {

namespace {

constexpr int kIndicatorSize = 18;

struct IndicatorColors {
    QColor accent;    // fill of a checked box, ring and dot of a chosen radio button
    QColor mark;      // the check mark on the accent
    QColor outline;   // the border of an unchecked box
};

// Reads the Active palette group whatever the widget's state, so the indicator keeps its colours
// when the window loses focus. The disabled look is derived here and not taken from the palette's
// Disabled group.
IndicatorColors colorsFor(const QStyleOption& option)
{
    const QPalette& palette = option.palette;
    const bool enabled = option.state & QStyle::State_Enabled;
    IndicatorColors colors{palette.color(QPalette::Active, QPalette::Highlight),
                           palette.color(QPalette::Active, QPalette::HighlightedText),
                           palette.color(QPalette::Active, QPalette::WindowText)};
    colors.outline = scaledAlpha(colors.outline, 0.6);
    if (!enabled) {
        // An opaque text colour drops to an alpha of about 97 of 255. The mark takes the window
        // colour, so it looks cut out of the faded box.
        const QColor disabled = scaledAlpha(palette.color(QPalette::Active, QPalette::WindowText), 0.38);
        colors = {disabled, palette.color(QPalette::Active, QPalette::Window), disabled};
    }
    return colors;
}

QRectF indicatorRect(const QStyleOption& option)
{
    // Shrinks with a tight option rectangle: 30 by 14 gives a centred square of 14, not one of 18
    // that spills over.
    const double side = std::min({double(kIndicatorSize), double(option.rect.width()), double(option.rect.height())});
    QRectF rect(0, 0, side, side);
    rect.moveCenter(QRectF(option.rect).center());
    return rect;
}

void drawCheckBox(const QStyleOption& option, QPainter& painter)
{
    const IndicatorColors colors = colorsFor(option);
    const QRectF box = indicatorRect(option).adjusted(1, 1, -1, -1);
    const bool on = option.state & QStyle::State_On;
    const bool partial = option.state & QStyle::State_NoChange;
    // Partial wins if both flags are set, because the dash is tested first below.
    if (on || partial) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawRoundedRect(box, 2, 2);
        QPen pen(colors.mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double w = box.width();
        const QPointF origin = box.topLeft();
        if (partial) {
            painter.drawLine(origin + QPointF(0.25 * w, 0.5 * w), origin + QPointF(0.75 * w, 0.5 * w));
        } else {
            // Points are fractions of the box, so the mark scales with it: in a box of 16 the
            // stroke starts near (3.5, 8.3), turns at (6.7, 11.5) and ends at (12.5, 4.8).
            QPainterPath mark(origin + QPointF(0.22 * w, 0.52 * w));
            mark.lineTo(origin + QPointF(0.42 * w, 0.72 * w));
            mark.lineTo(origin + QPointF(0.78 * w, 0.30 * w));
            painter.drawPath(mark);
        }
        return;
    }
    painter.setPen(QPen(colors.outline, 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the edge, so half of its width falls outside. The inset makes up for
    // that: 16 becomes 14, plus 1 on each side is 16 again, the size of the filled box.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
}

void drawRadioButton(const QStyleOption& option, QPainter& painter)
{
    const IndicatorColors colors = colorsFor(option);
    // An inset of 2 turns 18 into 14, and the pen brings the outer edge to 16, level with the
    // check box.
    const QRectF ring = indicatorRect(option).adjusted(2, 2, -2, -2);
    const bool on = option.state & QStyle::State_On;
    painter.setPen(QPen(on ? colors.accent : colors.outline, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        // A ring of 14 gives an inset of 3.5 and so a dot of 7.
        const double inset = ring.width() * 0.25;
        painter.drawEllipse(ring.adjusted(inset, inset, -inset, -inset));
    }
}

}  // namespace

ControlStyle::ControlStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (option && painter &&
        (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton ||
         element == PE_IndicatorItemViewItemCheck)) {
        // The helpers change pen, brush and render hints; the save and restore pair keeps that
        // from leaking into the caller's painting.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (element == PE_IndicatorRadioButton) {
            drawRadioButton(*option, *painter);
        } else {
            drawCheckBox(*option, *painter);
        }
        painter->restore();
        return;
    }
    // A button's or a tab's focus is drawn once, by the app's focus ring around the control (or
    // the theme's own ring): the platform style's box around the label was a second one inside it.
    if (element == PE_FrameFocusRect && (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QTabBar*>(widget))) {
        return;
    }
    // Also takes indicators with a null option or painter, and focus frames without a widget,
    // since both casts of null fail.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return kIndicatorSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 8;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void useControlStyle()
{
    if (!dynamic_cast<ControlStyle*>(QApplication::style())) {
        QApplication::setStyle(new ControlStyle);
    }
}

}  // namespace tolvane
