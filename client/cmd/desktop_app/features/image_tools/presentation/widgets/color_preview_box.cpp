/*
 * Draws the colour box inside a widget larger than the box, because painting is clipped to the
 * widget and the shadow needs space. Both painting and tapping go by boxRect, so they agree on
 * where the box is. setColor repaints without calling onTap_.
 */
#include "features/image_tools/presentation/widgets/color_preview_box.h"
#include "core/theme/color_lerp.h"

#include "core/widgets/cards/soft_shadow.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QMouseEvent>
#include <QPainter>

namespace tolvane {

namespace {

constexpr double kRadius = 8;
constexpr double kShadowOpacity = 0.4;
constexpr double kShadowBlur = 6;
constexpr QPointF kShadowOffset{0, 2};

}  // namespace

ColorPreviewBox::ColorPreviewBox(QColor color, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), color_(color), onTap_(std::move(onTap))
{
    // 32 plus 6 and 6 across, 32 plus 4 and 8 down: 44 by 44, with more room below since the
    // shadow is shifted down by 2.
    setFixedSize(kSide + kShadowRoom.left() + kShadowRoom.right(), kSide + kShadowRoom.top() + kShadowRoom.bottom());
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(color.name(QColor::HexArgb));
}

void ColorPreviewBox::setColor(QColor color)
{
    color_ = color;
    setAccessibleName(color.name(QColor::HexArgb));
    update();
}

QRect ColorPreviewBox::boxRect() const
{
    return rect().marginsRemoved(kShadowRoom);
}

void ColorPreviewBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A release in the shadow's room is not a tap.
    if (event->button() == Qt::LeftButton && boxRect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
}

void ColorPreviewBox::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor shadow = color_;
    shadow = scaledAlpha(color_, kShadowOpacity);
    // Painted first, so the box covers the middle of the shadow.
    paintSoftShadow(painter, boxRect(), kRadius, shadow, kShadowBlur, 0, kShadowOffset);
    paintRoundedBox(painter, boxRect(), kRadius, color_, BorderSide{dividerColor(theme), 2});
}

}  // namespace tolvane
