/*
 * Paints two schematic previews with plain QPainter calls. For both, the geometry lives in const
 * methods computed afresh from the current size and parameters, and painting uses those same
 * methods, so a caller asking for a rectangle or a tag position gets what is drawn. VideoFrameBox
 * draws in coordinates centred on the box and lets one transform place, turn and mirror it;
 * WatermarkPreviewBox draws straight in widget coordinates.
 */
#include "features/video/presentation/widgets/video_preview_boxes.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr double kBoxShare = 0.55;
constexpr double kTagTop = 8;
constexpr double kTagHeight = 16;
constexpr double kWatermarkAspect = 16.0 / 9.0;
// The marker stands x × 0.2, y × 0.2 logical pixels into the frame.
constexpr double kMarkerScale = 0.2;

// True when width and height swap places on screen. Only exactly 90 and 270 count, so the rotation
// has to be given in the range 0 to 359.
bool quarterTurned(const VideoFrameBox::Params& p)
{
    return p.transform && (p.rotation == 90 || p.rotation == 270);
}

void drawGlyphCentred(QPainter& painter, const QString& glyph, double size, const QColor& color, QPointF centre,
                      qreal ratio)
{
    const QPixmap pixmap = glyphPixmap(glyph, size, color, ratio);
    // The pixmap's size is in device pixels, so dividing by its ratio gives logical units: 64
    // pixels at a ratio of 2 are drawn 32 wide. The source rectangle stays in pixels, which keeps
    // the full resolution.
    const QSizeF shown = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    painter.drawPixmap(QRectF(centre - QPointF(shown.width() / 2, shown.height() / 2), shown), pixmap,
                       QRectF(pixmap.rect()));
}

}  // namespace

VideoFrameBox::VideoFrameBox(Params params, QWidget* parent) : HeightForWidthBox(240, parent), params_(std::move(params))
{
}

void VideoFrameBox::setParams(Params params)
{
    params_ = std::move(params);
    // Another aspect or a quarter turn can change the height the box needs, so the height is
    // claimed again and not just the picture repainted.
    claimHeight();
    update();
}

double VideoFrameBox::extentHeight(double width) const
{
    const double w = width * kBoxShare;
    const double h = w / params_.aspect;
    // After a quarter turn the box's width becomes its height on screen. At a width of 400 and an
    // aspect of 1.5 the box is 220 by about 146.7, so it needs 146.7 upright and 220 when turned.
    return quarterTurned(params_) ? w : h;
}

int VideoFrameBox::heightForWidth(int width) const
{
    // Rounded up so that the last fraction of a pixel is not cut off: 146.7 becomes 147.
    return int(std::ceil(extentHeight(width)));
}

QRectF VideoFrameBox::boxRect() const
{
    const double w = width() * kBoxShare;
    const double h = w / params_.aspect;
    return {-w / 2, -h / 2, w, h};
}

QTransform VideoFrameBox::boxTransform() const
{
    QTransform transform;
    // Centres on the height the box needs, not on the widget's actual height, so in a taller
    // widget the box stays at the top.
    transform.translate(width() / 2.0, extentHeight(width()) / 2.0);
    if (params_.transform) {
        // Mirrored first, then turned: the last operation given here is the first applied.
        transform.rotate(params_.rotation);
        // A factor of -1 mirrors about the origin, which is the box's centre, so the box stays in
        // place. The tag is painted under this transform too and shows the mirroring.
        transform.scale(params_.flipHorizontal ? -1 : 1, params_.flipVertical ? -1 : 1);
    }
    return transform;
}

QColor VideoFrameBox::color() const
{
    return params_.color ? params_.color(themeOf(this)) : QColor();
}

QPointF VideoFrameBox::tagCentre() const
{
    // Half the tag's height below its top edge, 16 under the box's own top, then mapped. With the
    // 220 by 146.7 box in a width of 400 this is (200, 16) upright and about (257, 110) after a
    // turn of 90, where the top points right.
    return boxTransform().map(QPointF(0, boxRect().top() + kTagTop + kTagHeight / 2));
}

void VideoFrameBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(boxTransform());
    const QRectF box = boxRect();
    const QColor base = color();
    if (params_.shadow) {
        // A soft shadow 4 below the box, fading over about 12.
        for (int step = 6; step >= 1; --step) {
            // Six translucent layers, from 6 beyond the box on each side down to 1. The largest is
            // drawn first and they overlap, so the shade is densest near the box and fades
            // outwards.
            const double spread = step * 2.0;
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(base, 0.4 / 6));
            painter.drawRoundedRect(box.translated(0, 4).adjusted(-spread / 2, -spread / 2, spread / 2, spread / 2),
                                    8 + spread / 2, 8 + spread / 2);
        }
    }
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, params_.transform ? lerpColor(base, Qt::black, 0.2) : base);
    gradient.setColorAt(1, base);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(box, 8, 8);
    drawGlyphCentred(painter, QStringLiteral("videocam"), 32, withAlpha(Qt::white, params_.transform ? 0.38 : 0.24),
                     box.center(), devicePixelRatioF());

    QFont tagFont = font();
    tagFont.setPixelSize(10);
    tagFont.setBold(true);
    const QString tag = QStringLiteral("TOP");
    const double tagWidth = QFontMetricsF(tagFont).horizontalAdvance(tag) + 12;
    const QRectF tagRect(-tagWidth / 2, box.top() + kTagTop, tagWidth, kTagHeight);
    painter.setBrush(withAlpha(Qt::black, 0.54));
    painter.drawRoundedRect(tagRect, 4, 4);
    painter.setFont(tagFont);
    painter.setPen(Qt::white);
    painter.drawText(tagRect, Qt::AlignCenter, tag);
}

WatermarkPreviewBox::WatermarkPreviewBox(Marker marker, QWidget* parent)
    : HeightForWidthBox(320, parent), marker_(std::move(marker))
{
}

void WatermarkPreviewBox::setMarker(Marker marker)
{
    marker_ = std::move(marker);
    update();
}

int WatermarkPreviewBox::heightForWidth(int width) const
{
    return int(std::ceil(width / kWatermarkAspect));
}

// The largest 16:9 rectangle that fits, kept at the top left. A widget of 320 by 180 is filled;
// one of 320 by 100 gets a frame about 177.8 wide and 100 high.
QRectF WatermarkPreviewBox::frameRect() const
{
    const double w = std::min<double>(width(), height() * kWatermarkAspect);
    return {0, 0, w, w / kWatermarkAspect};
}

QFont WatermarkPreviewBox::markerFont() const
{
    QFont text = font();
    text.setBold(true);
    // Rounded to whole pixels and at least 1, because QFont does not accept a pixel size of 0. A
    // size of 24 gives 12, and 25 gives 13.
    text.setPixelSize(std::max(1, int(std::lround(marker_.fontSize / 2))));
    return text;
}

QString WatermarkPreviewBox::shownText(double room) const
{
    return QFontMetricsF(markerFont()).elidedText(marker_.text, Qt::ElideRight, room);
}

QRectF WatermarkPreviewBox::markerRect() const
{
    const QRectF frame = frameRect();
    // Not limited to the frame: a position of (100, 50) lands at (20, 10), and one far enough out
    // falls outside, where the clip in paintEvent hides it.
    const QPointF at = frame.topLeft() + QPointF(marker_.x * kMarkerScale, marker_.y * kMarkerScale);
    if (marker_.kind == u"image") {
        return {at, QSizeF(32, 32)};
    }
    if (marker_.kind == u"video") {
        return {at, QSizeF(60, 40)};
    }
    const QFontMetricsF metrics(markerFont());
    // Text may take 60 % of the frame, 192 of 320, and is elided beyond that. paintEvent passes
    // the same share to shownText; the two must stay equal or the text will not match its
    // rectangle. Any kind other than "image" and "video" ends up here.
    const double room = frame.width() * 0.6;
    return {at, QSizeF(std::min(room, metrics.horizontalAdvance(shownText(room))), metrics.height())};
}

void WatermarkPreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = frameRect();
    QPainterPath clip;
    clip.addRoundedRect(frame, 8, 8);
    painter.setClipPath(clip);
    painter.fillRect(frame, QColor(0x21, 0x21, 0x21));
    drawGlyphCentred(painter, QStringLiteral("videocam"), 48, withAlpha(Qt::white, 0.24), frame.center(),
                     devicePixelRatioF());
    const QRectF marker = markerRect();
    if (marker_.kind == u"image") {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(marker, 4, 4);
        drawGlyphCentred(painter, QStringLiteral("image"), 20, QColor(Qt::gray), marker.center(), devicePixelRatioF());
    } else if (marker_.kind == u"video") {
        painter.setPen(QPen(QColor(0x9C, 0x27, 0xB0), 2));
        painter.setBrush(Qt::black);
        // Half of a pen 2 wide falls outside the rectangle it draws, so an inset of 1 keeps the
        // border within the marker's 60 by 40.
        painter.drawRect(marker.adjusted(1, 1, -1, -1));
        drawGlyphCentred(painter, QStringLiteral("play_arrow"), 20, Qt::white, marker.center(), devicePixelRatioF());
    } else {
        painter.setFont(markerFont());
        painter.setPen(Qt::white);
        painter.drawText(marker, Qt::AlignLeft | Qt::AlignVCenter, shownText(frame.width() * 0.6));
    }
}

}  // namespace tolvane
