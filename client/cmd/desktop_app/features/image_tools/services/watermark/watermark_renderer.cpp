/*
 * Draws text or picture watermarks straight into the pixels of the image it is given. For text,
 * the requested size selects a bitmap font, the text is measured, and the line is drawn as
 * optional shadow, outline and fill, all through the same glyph loop. A picture is first scaled
 * relative to the image width and faded, then blended in. Both kinds take a single position from
 * WatermarkLayout, but run their own loops for tiling.
 */
#include "features/image_tools/services/watermark/watermark_renderer.h"

#include "core/image_codec/raster/raster_ops.h"
#include "features/image_tools/services/watermark/watermark_glyph_font.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// The pixels the glyphs covered.
qint64 drawGlyphs(RasterImage& image, const WatermarkGlyphFont& font, const QString& text, int x, int y,
                  QRgb colour, int alpha)
{
    qint64 covered = 0;
    int pen = x;
    // UCS-4 keeps a surrogate pair together, so a character outside the basic plane is looked up
    // as one glyph.
    for (const uint character : text.toUcs4()) {
        const WatermarkGlyphFont::Glyph* glyph = font.glyph(char32_t(character));
        if (glyph == nullptr) {
            pen += font.nominalSize() / 2;
            continue;
        }
        const int left = pen + glyph->xOffset;
        const int top = y + glyph->yOffset;
        for (int gy = 0; gy < glyph->mask.height(); ++gy) {
            const int ty = top + gy;
            // Clipping is done per row and per pixel, so text may start left of or above the image
            // or run past its edges.
            if (ty < 0 || ty >= image.height()) {
                continue;
            }
            const uchar* coverage = glyph->mask.constScanLine(gy);
            uchar* row = image.pixels.scanLine(ty);
            for (int gx = 0; gx < glyph->mask.width(); ++gx) {
                const int tx = left + gx;
                if (tx < 0 || tx >= image.width() || coverage[gx] == 0) {
                    continue;
                }
                // Adding 127 rounds to nearest: coverage 128 with alpha 179 gives 23039 / 255 =
                // 90, where plain truncation would give 89.
                const int weight = (coverage[gx] * alpha + 127) / 255;
                blendPixel(row + 4 * tx, qRed(colour), qGreen(colour), qBlue(colour), weight);
                // Counts by coverage and not by alpha, so even a fully transparent text counts. A
                // pixel under two overlapping glyphs counts twice.
                ++covered;
            }
        }
        pen += glyph->advance;
    }
    return covered;
}

// The pixels the text itself covered (outline and shadow not counted).
qint64 drawOutlined(RasterImage& image, const WatermarkGlyphFont& font, const QString& text, int x, int y,
                    QRgb colour, QRgb outline, int alpha, bool shadow)
{
    // The order matters, as each pass draws over the one before: shadow at the bottom, then the
    // outline, then the text.
    if (shadow) {
        drawGlyphs(image, font, text, x + kShadowOffset, y + kShadowOffset, qRgb(0, 0, 0), alpha);
    }
    // The outline is the text itself drawn at the eight neighbouring offsets, one pixel away.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0) {
                drawGlyphs(image, font, text, x + dx, y + dy, outline, alpha);
            }
        }
    }
    return drawGlyphs(image, font, text, x, y, colour, alpha);
}

}  // namespace

int watermarkTextWidth(const WatermarkGlyphFont& font, const QString& text)
{
    const int h = font.nominalSize();
    int width = 0;
    const QList<uint> characters = text.toUcs4();
    for (const uint character : characters) {
        const WatermarkGlyphFont::Glyph* glyph = font.glyph(char32_t(character));
        width += glyph ? glyph->advance : h;
    }
    // An empty text measures 0, since it has no characters to multiply by.
    return width == 0 ? h * int(characters.size()) : width;
}

QRgb watermarkOutlineColor(int red, int green, int blue)
{
    // The weights add up to 1000, so the result stays within 0 to 255. Pure green gives about 150
    // and a black outline, pure red about 76 and a white one.
    const double luminance = (299.0 * red + 587.0 * green + 114.0 * blue) / 1000.0;
    return luminance > 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

TextWatermarkGeometry renderTextWatermark(RasterImage& image, const QString& text, int fontSize,
                                          quint32 argb, WatermarkPosition position, int marginX,
                                          int marginY, bool shadow)
{
    const WatermarkGlyphFont& font = WatermarkGlyphFont::forFontSize(fontSize);
    const int red = int((argb >> 16) & 0xff);
    const int green = int((argb >> 8) & 0xff);
    const int blue = int(argb & 0xff);
    // 0xB3FFFFFF splits into alpha 179 and white.
    const int alpha = int((argb >> 24) & 0xff);
    const QRgb colour = qRgb(red, green, blue);
    const QRgb outline = watermarkOutlineColor(red, green, blue);
    TextWatermarkGeometry geometry;
    geometry.height = font.nominalSize();
    geometry.width = watermarkTextWidth(font, text);
    // Has to come before offsetFor(), which would place the tile position as a single centred
    // mark.
    if (position == WatermarkPosition::tile) {
        // Both steps are positive: the gap is fixed whatever the margins.
        for (int y = marginY; y < image.height(); y += geometry.height + kTextTileGap) {
            // A margin only sets where the first tile starts. A text 120 wide with margin 20 is
            // drawn at 20, 240, 460 and so on; a margin at or beyond the image size draws nothing.
            for (int x = marginX; x < image.width(); x += geometry.width + kTextTileGap) {
                geometry.coveredPixels += drawOutlined(image, font, text, x, y, colour, outline, alpha, shadow);
            }
        }
        return geometry;
    }
    const WatermarkOffset at = WatermarkLayout::offsetFor(image.width(), image.height(), geometry.width,
                                                          geometry.height, marginX, marginY, position);
    geometry.placedAt = at;
    geometry.coveredPixels = drawOutlined(image, font, text, at.x, at.y, colour, outline, alpha, shadow);
    return geometry;
}

QSize scaledWatermarkSize(int imageWidth, QSize mark, double scale)
{
    const double width = imageWidth * scale;
    // Uses the unrounded width: a 300 by 100 mark at scale 0.2 on a 1000 pixel image becomes 200
    // by 67. A mark without width gets height 0 here, raised to 1 below.
    const double height = mark.width() > 0 ? width * mark.height() / mark.width() : 0.0;
    // A mark that would round to nothing still gets one pixel, so tiling always advances.
    return {std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height)))};
}

void renderImageWatermark(RasterImage& image, const RasterImage& mark, double scale, double opacity,
                          WatermarkPosition position, int marginX, int marginY)
{
    const QSize size = scaledWatermarkSize(image.width(), mark.pixels.size(), scale);
    // A separate image, so that fading it leaves the caller's mark unchanged; resampling is
    // skipped when the size already fits.
    RasterImage scaled = size == mark.pixels.size() ? mark : resizeBilinear(mark, size.width(), size.height());
    if (opacity < 1) {
        scaleAlpha(scaled, opacity);
    }
    if (position == WatermarkPosition::tile) {
        // Here the margin is both the start and the gap. A negative one still shifts the start,
        // but its gap becomes 0, so the step is at least the mark's size and the loops end. A mark
        // 200 wide with margin 20 repeats every 220 pixels.
        const int spacingX = std::clamp(marginX, 0, image.width());
        const int spacingY = std::clamp(marginY, 0, image.height());
        for (int y = marginY; y < image.height(); y += size.height() + spacingY) {
            for (int x = marginX; x < image.width(); x += size.width() + spacingX) {
                blendOver(image, scaled, x, y);
            }
        }
        return;
    }
    const WatermarkOffset at = WatermarkLayout::offsetFor(image.width(), image.height(), size.width(),
                                                          size.height(), marginX, marginY, position);
    blendOver(image, scaled, at.x, at.y);
}

}  // namespace tolvane
