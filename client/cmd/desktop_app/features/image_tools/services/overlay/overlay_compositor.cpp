/*
 * Stacks picture files on one canvas and saves the result as a PNG. compose decodes the first
 * layer, whose size becomes the output size, then takes the others in list order: decode, scale
 * the alpha, place with calculateOffset, blend with composite. Later layers therefore lie on top.
 * A first layer that does not decode stops the work, even when it is hidden, while upper layers
 * are optional.
 */
#include "features/image_tools/services/overlay/overlay_compositor.h"

#include "core/image_codec/encoding/png_writer.h"
#include "core/image_codec/raster/raster_ops.h"
#include "core/image_codec/raster/raster_refusal_text.h"

#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

// Works out the layer's top left corner from the free space on each axis. A 200×100 layer on an
// 800×600 canvas lands at (600, 500) for "bottomRight" and at (300, 250) when centred. An empty or
// unknown direction centres it.
QPointF OverlayCompositor::calculateOffset(QSize canvas, QSize layer, const QString& direction)
{
    const double cw = canvas.width(), ch = canvas.height(), lw = layer.width(), lh = layer.height();
    const double left = 0, centreX = (cw - lw) / 2, right = cw - lw;
    const double top = 0, centreY = (ch - lh) / 2, bottom = ch - lh;
    if (direction == QLatin1String("topLeft")) return {left, top};
    if (direction == QLatin1String("top")) return {centreX, top};
    if (direction == QLatin1String("topRight")) return {right, top};
    if (direction == QLatin1String("left")) return {left, centreY};
    if (direction == QLatin1String("right")) return {right, centreY};
    if (direction == QLatin1String("bottomLeft")) return {left, bottom};
    if (direction == QLatin1String("bottom")) return {centreX, bottom};
    if (direction == QLatin1String("bottomRight")) return {right, bottom};
    return {centreX, centreY};
}

// Blends the layer pixel by pixel with its corner at (x0, y0), skipping what falls outside the
// canvas. An axis on which the layer is longer than the canvas is sampled down to the canvas
// length, each axis by its own step.
void OverlayCompositor::composite(RasterImage& canvas, const RasterImage& layer, int x0, int y0)
{
    const int w = std::min(canvas.width(), layer.width());
    const int h = std::min(canvas.height(), layer.height());
    // The step is at least 1 and keeps the source index inside the layer: 1000 columns onto 800
    // give 1.25, and the last column, 799, reads int(998.75) = 998.
    const double stepX = double(layer.width()) / w;
    const double stepY = double(layer.height()) / h;
    for (int i = 0; i < h; ++i) {
        const int y = y0 + i;
        if (y < 0 || y >= canvas.height()) {
            continue;
        }
        const uchar* from = layer.pixels.constScanLine(int(stepY * i));
        uchar* to = canvas.pixels.scanLine(y);
        for (int j = 0; j < w; ++j) {
            const int x = x0 + j;
            if (x < 0 || x >= canvas.width()) {
                continue;
            }
            // Pixels are four bytes wide whatever the channel count; with three channels the
            // fourth byte is not read as alpha and the pixel counts as opaque.
            const uchar* s = from + 4 * int(stepX * j);
            blendPixel(to + 4 * x, s[0], s[1], s[2], layer.channels == 4 ? s[3] : 255);
        }
    }
}

RasterImage OverlayCompositor::compose(const QList<OverlayLayerInput>& layers, const QString& direction,
                                       const QString& decodeFailureText)
{
    // Checked before first() is used, which needs a non-empty list.
    if (layers.isEmpty()) {
        throw ArgumentError(tr(QStringLiteral("image_tools.result.layer_required"), QStringLiteral("至少需要一个图片图层")));
    }
    RasterImage base;
    try {
        // Decoded even for a hidden first layer, because its size is needed for the canvas.
        base = decodeRasterFile(layers.first().path);
    } catch (const RasterDecodeError& error) {
        throw FormatError(rasterRefusalText(error).value_or(decodeFailureText));
    }
    RasterImage canvas;
    if (layers.first().isVisible) {
        canvas = std::move(base);  // the base is not needed apart from the canvas: no 4-byte-a-pixel copy
        if (layers.first().opacity < 1) {
            // An opacity of 0 or less does not drop the base as it does an upper layer: its alpha
            // is scaled by 0 and the canvas keeps its size.
            scaleAlpha(canvas, std::clamp(layers.first().opacity, 0.0, 1.0));
        }
    } else {
        canvas.channels = 4;
        canvas.pixels = QImage(base.pixels.size(), QImage::Format_RGBA8888);
        canvas.pixels.fill(Qt::transparent);
    }
    for (int k = 1; k < layers.size(); ++k) {
        const OverlayLayerInput& input = layers[k];
        // Tested before decoding, so a layer that would not show costs no file read. It also
        // leaves only opacities above 0 for the scaling below, which needs no clamp.
        if (!input.isVisible || input.opacity <= 0) {
            continue;
        }
        RasterImage layer;
        try {
            layer = decodeRasterFile(input.path);
        } catch (const RasterDecodeError&) {
            continue;  // an upper layer that does not decode is left out
        }
        if (input.opacity < 1) {
            scaleAlpha(layer, input.opacity);
        }
        const QPointF offset = calculateOffset(canvas.pixels.size(), layer.pixels.size(), direction);
        // Centring can give half pixels, which are cut toward zero: a 50 wide layer on a 101 wide
        // canvas has offset 25.5 and starts at column 25.
        composite(canvas, layer, int(std::trunc(offset.x())), int(std::trunc(offset.y())));
    }
    return canvas;
}

QString OverlayCompositor::outputFileName(const QString& suffix)
{
    // A suffix of "_1" gives "overlay_1.png" as the name handed to normalizeFileName.
    return LiteOutputFileTarget::normalizeFileName(QStringLiteral("png"), QStringLiteral("overlay"),
                                                   QStringLiteral("overlay") + suffix + QStringLiteral(".png"));
}

QString OverlayCompositor::composeToFileNow(const QList<OverlayLayerInput>& layers, const QString& direction,
                                            const QString& outputDir, const QString& suffix,
                                            const QString& decodeFailureText)
{
    // Composing and encoding both finish before the write starts, so an exception from either
    // leaves no output file behind.
    const RasterImage canvas = compose(layers, direction, decodeFailureText);
    const QByteArray png = writePng(canvas, kPngLevel);
    return SafeOutputFile::writeBytes(joinPosix(outputDir, {outputFileName(suffix)}), png);
}

}  // namespace tolvane
