#pragma once

// The overlay tool's composition: the base layer (index 0) is the canvas, every visible upper
// layer is drawn over it at one anchor, with its opacity, in list order. A layer larger than the
// canvas keeps the offset of its full size but is squeezed to the canvas by nearest sampling.
// Blending is straight-alpha "over": where the canvas has alpha, the colour is divided by the
// resulting alpha. The result is always a PNG named overlay<suffix>.png, never replacing a file.
//
//   const QString written = OverlayCompositor::composeToFileNow(layers, "bottomRight", "/out", "_overlay", "无法解析图片");

#include "core/image_codec/raster/raster_image.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace tolvane {

struct OverlayLayerInput {
    QString path;
    double opacity = 1.0;
    bool isVisible = true;
};

class OverlayCompositor {
public:
    OverlayCompositor() = delete;

    static constexpr int kPngLevel = 6;

    // The layer's top-left corner for an anchor ("topLeft" … "bottomRight"; anything else centres).
    static QPointF calculateOffset(QSize canvas, QSize layer, const QString& direction);
    // Draws `layer` with its top-left at (x, y), squeezed to at most the canvas's size.
    static void composite(RasterImage& canvas, const RasterImage& layer, int x, int y);
    // ArgumentError without layers; FormatError(decodeFailureText) when the base does not decode.
    static RasterImage compose(const QList<OverlayLayerInput>& layers, const QString& direction,
                               const QString& decodeFailureText);
    static QString outputFileName(const QString& suffix);
    // Blocking: run it on a worker.
    static QString composeToFileNow(const QList<OverlayLayerInput>& layers, const QString& direction,
                                    const QString& outputDir, const QString& suffix, const QString& decodeFailureText);
};

}  // namespace tolvane
