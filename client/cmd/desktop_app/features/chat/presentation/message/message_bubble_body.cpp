#include "features/chat/presentation/message/message_bubble_body.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {
constexpr qreal kRadius = 16;
constexpr qreal kSenderCornerRadius = 4;
}  // namespace

MessageBubbleBody::MessageBubbleBody(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("message_bubble_body"));
}

void MessageBubbleBody::setFill(const QColor& fill)
{
    fill_ = fill;
    update();
}

void MessageBubbleBody::paintEvent(QPaintEvent*)
{
    if (!fill_.isValid()) {
        return;
    }
    const QRectF r = rect();
    QPainterPath path;
    path.moveTo(r.left() + kRadius, r.top());
    path.arcTo(r.right() - 2 * kRadius, r.top(), 2 * kRadius, 2 * kRadius, 90, -90);
    path.arcTo(r.right() - 2 * kSenderCornerRadius, r.bottom() - 2 * kSenderCornerRadius, 2 * kSenderCornerRadius,
        2 * kSenderCornerRadius, 0, -90);
    path.arcTo(r.left(), r.bottom() - 2 * kRadius, 2 * kRadius, 2 * kRadius, 270, -90);
    path.arcTo(r.left(), r.top(), 2 * kRadius, 2 * kRadius, 180, -90);
    path.closeSubpath();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, fill_);
}

}  // namespace tolvane
