/*
 * Draws a stack of layers through a picture that outlives each paint. A paint first checks whether
 * that picture still matches the box, the anchor and the layers, restarts it from the checkerboard
 * if not, then extends it upwards until a visible layer's copy is not ready. The result goes onto
 * the caller's painter, and layers above the gap are drawn over it for that paint alone. drawn_
 * ties the steps together: its size is the index of the next layer to settle.
 */
#include "features/image_tools/presentation/pages/image_overlay/overlay_canvas.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tolvane {

namespace {

// Leaves fileName out, since it has no bearing on the pixels: a layer differing only there keeps
// the picture.
bool sameLayer(const OverlayImage& a, const OverlayImage& b)
{
    return a.path == b.path && a.width == b.width && a.height == b.height && a.opacity == b.opacity && a.isVisible == b.isVisible;
}

// The base fits the box; the layers above keep their own pixel size.
QRectF placeOf(int index, const OverlayImage& layer, QSize box, Qt::Alignment align)
{
    QSizeF size(layer.width, layer.height);
    // The base is only ever shrunk: 2000x1000 in a 400x300 box becomes 400x200, while 100x50 stays
    // as it is.
    if (index == 0 && (size.width() > box.width() || size.height() > box.height())) {
        size.scale(QSizeF(box), Qt::KeepAspectRatio);
    }
    // An upper layer wider than the box gets a negative offset when centred: 600 in 400 gives
    // -100, and the clip cuts both sides evenly.
    const double x = align & Qt::AlignLeft ? 0 : align & Qt::AlignRight ? box.width() - size.width() : (box.width() - size.width()) / 2;
    const double y = align & Qt::AlignTop ? 0 : align & Qt::AlignBottom ? box.height() - size.height() : (box.height() - size.height()) / 2;
    return {x, y, size.width(), size.height()};
}

void drawLayer(QPainter& painter, int index, const OverlayImage& layer, const QImage& copy, QSize box, Qt::Alignment align)
{
    // An unreadable file draws nothing, yet paint() still counts its layer as drawn, so it does
    // not hold up those above.
    if (copy.isNull()) {
        return;
    }
    painter.setOpacity(std::clamp(layer.opacity, 0.0, 1.0));
    painter.drawImage(placeOf(index, layer, box, align), copy);
    painter.setOpacity(1);
}

void startPainter(QPainter& painter, QSize box)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(box)), OverlayCanvas::kCornerRadius, OverlayCanvas::kCornerRadius);
    painter.setClipPath(clip);
}

}  // namespace

void OverlayCanvas::paint(QPainter& painter, const QList<OverlayImage>& layers, QSize box, qreal devicePixelRatio,
                          Qt::Alignment align, const Copies& copies, Since since)
{
    if (!keeps(layers, box, devicePixelRatio, align, since)) {
        startOver(box, devicePixelRatio, align);
    }
    {
        QPainter onPicture(&picture_);
        startPainter(onPicture, box);
        while (drawn_.size() < layers.size()) {
            const int index = int(drawn_.size());
            const OverlayImage& layer = layers[index];
            if (layer.isVisible) {
                const std::optional<QImage> copy = copies(layer.path);
                if (!copy) {
                    // Stopping here keeps the stacking order: the layer stays out of drawn_, so
                    // the next paint resumes with it.
                    break;
                }
                drawLayer(onPicture, index, layer, *copy, box, align);
            }
            drawn_.append(layer);
        }
    }
    // The kept picture carries its own clipped edge: clipping it again would thin the corners.
    painter.save();
    painter.setClipping(false);
    painter.drawImage(QPointF(0, 0), picture_);
    painter.restore();
    if (drawn_.size() == layers.size()) {
        return;
    }
    painter.save();
    startPainter(painter, box);
    // The first layer left out is the one whose copy is still being read.
    const int last = std::min(int(layers.size()), int(drawn_.size()) + kCopiesAtOnce);
    // With 3 of 20 layers drawn, layer 3 is awaited and last is 11, so layers 4 to 10 are tried:
    // eight in all with the awaited one. Hidden layers use up places in that window too.
    for (int index = int(drawn_.size()) + 1; index < last; ++index) {
        const OverlayImage& layer = layers[index];
        if (layer.isVisible) {
            drawLayer(painter, index, layer, copies(layer.path).value_or(QImage()), box, align);
        }
    }
    painter.restore();
}

void OverlayCanvas::drop()
{
    picture_ = QImage();
    drawn_.clear();
    drawn_.squeeze();
}

bool OverlayCanvas::keeps(const QList<OverlayImage>& layers, QSize box, qreal devicePixelRatio, Qt::Alignment align, Since since)
{
    // The size test has to come before std::equal, which reads as many entries of layers as drawn_
    // holds.
    if (picture_.isNull() || box != box_ || devicePixelRatio != devicePixelRatio_ || align != align_ || drawn_.size() > layers.size()) {
        return false;
    }
    if (since == Since::addedOnTop) {
        return true;
    }
    lookedOver_ += drawn_.size();
    return std::equal(drawn_.begin(), drawn_.end(), layers.begin(), sameLayer);
}

void OverlayCanvas::startOver(QSize box, qreal devicePixelRatio, Qt::Alignment align)
{
    box_ = box;
    devicePixelRatio_ = devicePixelRatio;
    align_ = align;
    drawn_.clear();
    // The picture is sized in device pixels but painted in box units: a 300x200 box at ratio 1.5
    // gets 450x300 pixels.
    picture_ = QImage((QSizeF(box) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(devicePixelRatio);
    picture_.fill(Qt::transparent);
    QPainter onPicture(&picture_);
    startPainter(onPicture, box);
    for (int row = 0; row * kCheckerCell < box.height(); ++row) {
        for (int col = 0; col * kCheckerCell < box.width(); ++col) {
            onPicture.fillRect(QRect(col * kCheckerCell, row * kCheckerCell, kCheckerCell, kCheckerCell),
                               QColor((col + row) % 2 ? 0xFFF5F5F5 : 0xFFBDBDBD));
        }
    }
}

}  // namespace tolvane
