/*
 * Draws the panel's surface and border from one rounded outline and cuts the widget to the same
 * outline. Painting uses a copy shifted by half a pixel for a crisp line, while the mask follows
 * the full rectangle and is rebuilt on resize.
 */
#include "features/shell/presentation/pages/content_panel.h"

#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace tolvane {

namespace {
// Starts at the bottom left and runs clockwise. Angle 180 is the left end of the corner circle and
// a sweep of -90 ends at its top, so a radius of 16 joins (0, 16) to (16, 0).
QPainterPath panelShape(const QRectF& box, double radius)
{
    QPainterPath path;
    path.moveTo(box.left(), box.bottom());
    path.lineTo(box.left(), box.top() + radius);
    path.arcTo(QRectF(box.left(), box.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(box.right(), box.top());
    path.lineTo(box.right(), box.bottom());
    path.closeSubpath();
    return path;
}
}  // namespace

ContentPanel::ContentPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shell_content_panel"));
}

void ContentPanel::paintEvent(QPaintEvent*)
{
    const auto& visual = appVisual(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen centred on x = 0.5 covers the first pixel column fully; on 0 it would
    // straddle the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, 0, 0);
    const QPainterPath shape = panelShape(box, cornerRadius);
    painter.fillPath(shape, visual.contentSurface);
    // Only the top and left sides carry the border.
    QPainterPath border;
    border.moveTo(box.left(), box.bottom());
    border.lineTo(box.left(), box.top() + cornerRadius);
    border.arcTo(QRectF(box.left(), box.top(), 2 * cornerRadius, 2 * cornerRadius), 180, -90);
    border.lineTo(box.right(), box.top());
    painter.setPen(QPen(visual.contentBorder, 1));
    painter.drawPath(border);
}

void ContentPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The mask is what keeps child widgets out of the rounded corner, since painting here does not
    // clip them.
    setMask(QRegion(panelShape(QRectF(rect()), cornerRadius).toFillPolygon().toPolygon()));
}

}  // namespace tolvane
