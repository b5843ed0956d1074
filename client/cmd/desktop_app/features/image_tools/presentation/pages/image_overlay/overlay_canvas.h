#pragma once

// The overlay preview's picture, kept between paints: the checkerboard with the visible layers
// stacked on it in order, clipped to the preview's rounded box. A paint draws onto the kept
// picture only the layers added on top since the last paint; a layer that moved, changed or went,
// or a new box or anchor, makes it start again from the checkerboard.
//
//   OverlayCanvas canvas;
//   canvas.paint(painter, layers, size(), devicePixelRatioF(), Qt::AlignCenter, copies);
//
// A visible layer whose copy is still being read holds the kept picture at the layers under it:
// that layer and the few above it are drawn straight onto the painter until the copy arrives, and
// so the picture is drawn again in order after a change, a few copies at a time.
//
// A caller that knows the layers only grew on top since the last paint says so (Since::addedOnTop):
// the paint then does not look the layers already drawn over again, which for a list of thousands
// filling a few files a turn would cost a walk of every layer on each paint.

#include "features/image_tools/presentation/pages/image_overlay/overlay_state.h"

#include <QImage>
#include <QList>
#include <QSize>

#include <functional>
#include <optional>

class QPainter;

namespace tolvane {

class OverlayCanvas {
public:
    // The copy of a layer's file: nullopt while it is being read, a null image when it cannot be.
    using Copies = std::function<std::optional<QImage>(const QString& path)>;

    static constexpr int kCornerRadius = 12;
    // The most copies a paint asks for that the kept picture does not hold yet: the copy it waits
    // for and those of the layers above it, drawn straight. Asking for every layer above would,
    // with the copies bounded, have them read again in turn for ever.
    static constexpr int kCopiesAtOnce = 8;
    static constexpr int kCheckerCell = 10;
    // How the layers may have changed since the last paint.
    enum class Since { anyChange, addedOnTop };

    // Paints the layers over `box` (from the painter's origin, in device-independent pixels).
    void paint(QPainter& painter, const QList<OverlayImage>& layers, QSize box, qreal devicePixelRatio, Qt::Alignment align,
               const Copies& copies, Since since = Since::anyChange);
    // Lets the kept picture go.
    void drop();
    // How many drawn layers the paints have looked over to see whether the kept picture still
    // shows them.
    qsizetype layersLookedOver() const { return lookedOver_; }

private:
    bool keeps(const QList<OverlayImage>& layers, QSize box, qreal devicePixelRatio, Qt::Alignment align, Since since);
    void startOver(QSize box, qreal devicePixelRatio, Qt::Alignment align);

    QImage picture_;
    QList<OverlayImage> drawn_;  // the layers in picture_, from the base up
    QSize box_;
    qreal devicePixelRatio_ = 1;
    Qt::Alignment align_;
    qsizetype lookedOver_ = 0;
};

}  // namespace tolvane
