/*
 * Lays out up to three bubbles of fixed size by the widget's height and paints them, with a
 * progress ring centred under the last. placeholdersAt() is the single source of the geometry:
 * paintEvent() draws its rectangles and resizeEvent() places the ring from the same result, so the
 * two agree at a given size.
 */
#include "features/chat/presentation/message_list/chat_message_skeleton.h"

#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {
constexpr int kCompactHeight = 260;
constexpr int kVeryCompactHeight = 170;
constexpr int kBubbleHeight = 48;
constexpr qreal kRadius = 12;
constexpr qreal kOwnCornerRadius = 4;
constexpr int kPadding = 16;
constexpr int kProgressSize = 24;
constexpr int kProgressStroke = 2;

// Needs a non-empty list, which placeholdersAt() gives, as its first bubble is unconditional.
// QRect::bottom() is the last pixel row inside the rectangle, hence the + 1.
int progressTop(const QVector<ChatMessageSkeleton::Placeholder>& placeholders, bool compact)
{
    return placeholders.last().rect.bottom() + 1 + (compact ? 8 : 24);
}
}  // namespace

ChatMessageSkeleton::ChatMessageSkeleton(QWidget* parent)
    : QWidget(parent), progress_(new CircularProgress(kProgressSize, kProgressStroke, themeOf(parent ? parent : this).colorScheme.primary, this))
{
    setObjectName(QStringLiteral("chat_message_skeleton"));
}

// Heights from 260 hold three bubbles, 170 to 259 two, less than that one. At 260 they start at
// 16, 80 and 144, the last ends at 192 and the ring fills 216 to 240; at 170 the two start at 16
// and 72 and the ring fills 128 to 152.
QVector<ChatMessageSkeleton::Placeholder> ChatMessageSkeleton::placeholdersAt(const QSize& size)
{
    const bool compact = size.height() < kCompactHeight;
    const bool veryCompact = size.height() < kVeryCompactHeight;
    const int right = size.width() - kPadding;
    QVector<Placeholder> result;
    int y = kPadding;
    result.append({QRect(right - 160, y, 160, kBubbleHeight), true});
    y += kBubbleHeight;
    if (!veryCompact) {
        y += compact ? 8 : 16;
        result.append({QRect(kPadding, y, 280, kBubbleHeight), false});
        y += kBubbleHeight;
    }
    if (!compact) {
        y += 16;
        result.append({QRect(right - 200, y, 200, kBubbleHeight), true});
    }
    return result;
}

void ChatMessageSkeleton::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Placeholder& placeholder : placeholdersAt(size())) {
        const QRectF r = placeholder.rect;
        const qreal bottomLeft = placeholder.rightAligned ? kRadius : kOwnCornerRadius;
        const qreal bottomRight = placeholder.rightAligned ? kOwnCornerRadius : kRadius;
        QPainterPath path;
        // The outline runs clockwise from the top left: negative sweeps turn clockwise in Qt, and
        // arcTo() adds the straight edge up to the start of its arc. The small radius falls on the
        // bottom corner at the bubble's own side.
        path.moveTo(r.left() + kRadius, r.top());
        path.arcTo(r.right() - 2 * kRadius, r.top(), 2 * kRadius, 2 * kRadius, 90, -90);
        path.arcTo(r.right() - 2 * bottomRight, r.bottom() - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight, 0, -90);
        path.arcTo(r.left(), r.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft, 270, -90);
        path.arcTo(r.left(), r.top(), 2 * kRadius, 2 * kRadius, 180, -90);
        path.closeSubpath();
        painter.fillPath(path, placeholder.rightAligned ? scheme.primaryContainer : scheme.surfaceContainer);
    }
}

void ChatMessageSkeleton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const auto placeholders = placeholdersAt(size());
    progress_->move((width() - kProgressSize) / 2, progressTop(placeholders, height() < kCompactHeight));
}

}  // namespace tolvane
