#pragma once

// The pixel processors of the effects tool, on the working format (8-bit RGBA, straight alpha).
// Each returns a new picture and leaves its input alone, except sharpen, which writes into the
// picture it is given. Rounded values go half away from zero, clamps are to 0..255.
//
//   RasterImage out = effects::adjustColors(picture, 10, 15, 10);
//   out = effects::gaussianBlur(out, effects::blurRadiusFor(50));

#include "core/image_codec/raster/raster_image.h"

#include <array>
#include <cstdint>

namespace tolvane {

enum class BlurType { gaussian, motion, radial };
enum class FilterType { none, vintage, sepia, noir, fade, chrome, instant, mono, tonal };

namespace effects {

// Brightness offset, contrast around 128, then saturation around the Rec. 709 luma.
RasterImage adjustColors(const RasterImage& image, int brightness, int contrast, int saturation);
// Rotates the HSL hue by `degrees`.
RasterImage adjustHue(const RasterImage& image, int degrees);
// Power curve with exponent 1 / gamma through a 256-entry table.
RasterImage adjustGamma(const RasterImage& image, double gamma);
std::array<uint8_t, 256> gammaTable(double gamma);

// The named filter mixed into the picture by `amount` (clamped to 0..1).
RasterImage applyFilter(const RasterImage& image, FilterType filter, double amount);
RasterImage blend(const RasterImage& original, const RasterImage& filtered, double amount);
RasterImage sepia(const RasterImage& image, double amount);
RasterImage tint(const RasterImage& image);
// Each pixel's colour becomes 0.299 R + 0.587 G + 0.114 B, truncated.
RasterImage grey(const RasterImage& image);

// The blur radius of an amount of 1..100: amount / 5 rounded, within 1..20.
int blurRadiusFor(int amount);
// 2r + 1 weights with σ = 2r / 3, horizontal then vertical, mirrored edges, all four channels.
RasterImage gaussianBlur(const RasterImage& image, int radius);
RasterImage boxBlur(const RasterImage& image, int radius);
RasterImage motionBlur(const RasterImage& image, int radius);
RasterImage radialBlur(const RasterImage& image, int radius);
// The 3 × 3 kernel 0, −s, 0 / −s, 1 + 4s, −s / 0, −s, 0 (weights add up to 1, so flat areas stay).
RasterImage& sharpen(RasterImage& image, double strength);
// A frame of `width` (1..50) in `argb` around the picture, whose corners are rounded by `radius`.
RasterImage border(const RasterImage& image, uint32_t argb, int radius, int width);

}  // namespace effects
}  // namespace tolvane
