#include "features/video/presentation/pages/video_crop/crop_preview_frame.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr double kHandle = 12;
constexpr double kRadius = 8;

}  // namespace

// Both sizes are raised to at least 1 because heightForWidth() and cropBox() divide by them.
CropPreviewFrame::CropPreviewFrame(int frameWidth, int frameHeight, video_tools::CropRect rect, QWidget* parent)
    : QWidget(parent), frameWidth_(std::max(frameWidth, 1)), frameHeight_(std::max(frameHeight, 1)), rect_(rect)
{
    setObjectName(QStringLiteral("video_crop_preview_frame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CropPreviewFrame::setRect(const video_tools::CropRect& rect)
{
    rect_ = rect;
    update();
}

void CropPreviewFrame::setFrame(int frameWidth, int frameHeight, const video_tools::CropRect& rect)
{
    // The clamped sizes are compared, so a 0 passed again matches the stored 1 and causes no new
    // layout. A changed ratio needs updateGeometry(), since a repaint alone would keep the old
    // height.
    if (std::max(frameWidth, 1) != frameWidth_ || std::max(frameHeight, 1) != frameHeight_) {
        frameWidth_ = std::max(frameWidth, 1);
        frameHeight_ = std::max(frameHeight, 1);
        updateGeometry();
    }
    setRect(rect);
}

QColor CropPreviewFrame::boxColor()
{
    return QColor(0x00, 0x96, 0x88);
}

int CropPreviewFrame::heightForWidth(int width) const
{
    // At a width of 400, a 1920×1080 frame gives 400 * 1080 / 1920 = 225.
    return int(std::lround(double(width) * frameHeight_ / frameWidth_));
}

QSize CropPreviewFrame::sizeHint() const
{
    return QSize(400, heightForWidth(400));
}

QRectF CropPreviewFrame::cropBox() const
{
    // The width sets the scale for both axes, which relies on the layout granting the height from
    // heightForWidth(). At a width of 960 a 1920 frame has s = 0.5, so x = 100 lands at 50.
    const double s = double(width()) / frameWidth_;
    return QRectF(rect_.x * s, rect_.y * s, rect_.width * s, rect_.height * s);
}

void CropPreviewFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(2, 2, -2, -2);

    // Soft shadow, then the black picture with the slate panel and a faint camera.
    painter.setPen(Qt::NoPen);
    for (int i = 3; i >= 1; --i) {
        painter.setBrush(QColor(0, 0, 0, 18));
        // The layers overlap, so the shadow darkens towards the picture. The widest, i = 3,
        // reaches 2 px out at the sides, 1 px above and 3 px below, which makes it fall downwards.
        painter.drawRoundedRect(frame.adjusted(-i + 1, -i + 2, i - 1, i), kRadius + i, kRadius + i);
    }
    QPainterPath clip;
    clip.addRoundedRect(frame, kRadius, kRadius);
    painter.fillPath(clip, Qt::black);
    painter.fillPath(clip, scaledAlpha(semanticColors(this).textSecondary, 0.5));
    const double icon = std::clamp(frame.height() * 0.3, 16.0, 64.0);
    painter.drawPixmap(QPointF(frame.center().x() - icon / 2, frame.center().y() - icon / 2),
                       glyphPixmap(QStringLiteral("videocam"), icon, scaledAlpha(Qt::white, 0.2), devicePixelRatioF()));

    const QColor teal = boxColor();
    const QRectF box = cropBox();
    painter.setBrush(scaledAlpha(teal, 0.1));
    painter.setPen(QPen(teal, 2));
    painter.drawRect(box);

    painter.setBrush(Qt::white);
    for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        // Handles are centred on the corners, so with the box at the frame's edge half of a handle
        // lies outside it. The teal pen set for the box still outlines them.
        painter.drawRect(QRectF(corner.x() - kHandle / 2, corner.y() - kHandle / 2, kHandle, kHandle));
    }

    QFont font = painter.font();
    font.setPointSize(10);
    font.setBold(true);
    painter.setFont(font);
    const QString size = QString::number(rect_.width) + QStringLiteral("×") + QString::number(rect_.height);
    const QFontMetricsF metrics(font);
    const QSizeF tag(metrics.horizontalAdvance(size) + 8, metrics.height() + 2);
    const QRectF tagRect(box.right() - 4 - tag.width(), box.bottom() - 4 - tag.height(), tag.width(), tag.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(teal);
    painter.drawRoundedRect(tagRect, 3, 3);
    painter.setPen(Qt::white);
    painter.drawText(tagRect, Qt::AlignCenter, size);
}

}  // namespace tolvane
