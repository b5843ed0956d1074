#pragma once

// The drawing half of the watermark tools, synchronous and without file access: a line of text in
// the bitmap fonts (outlined, optionally over a drop shadow) or a scaled, translucent picture, once
// at an anchor or tiled over the image.

#include "core/image_codec/raster/raster_image.h"
#include "features/image_tools/services/watermark/watermark_layout.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <optional>

namespace tolvane {

class WatermarkGlyphFont;

struct TextWatermarkGeometry {
    int width = 0;
    int height = 0;
    std::optional<WatermarkOffset> placedAt;  // absent in tile mode
    qint64 coveredPixels = 0;                 // pixels the text's glyphs covered; 0 drew nothing
};

constexpr int kTextTileGap = 100;
constexpr int kShadowOffset = 2;

// The sum of the glyph advances, h for a character without a glyph, h per character when 0.
int watermarkTextWidth(const WatermarkGlyphFont& font, const QString& text);
// Black over a light text (luminance above 128), white otherwise.
QRgb watermarkOutlineColor(int red, int green, int blue);

TextWatermarkGeometry renderTextWatermark(RasterImage& image, const QString& text, int fontSize,
                                          quint32 argb, WatermarkPosition position, int marginX,
                                          int marginY, bool shadow);

// The watermark's size: width = image width × scale, height by the mark's aspect, both rounded
// half away from zero and at least 1 pixel.
QSize scaledWatermarkSize(int imageWidth, QSize mark, double scale);

void renderImageWatermark(RasterImage& image, const RasterImage& mark, double scale, double opacity,
                          WatermarkPosition position, int marginX, int marginY);

}  // namespace tolvane
