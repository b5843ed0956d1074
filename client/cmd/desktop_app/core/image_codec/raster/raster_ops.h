#pragma once

// Pixel operations on the working format that the watermark and composition tools share.

#include "core/image_codec/raster/raster_image.h"

namespace tolvane {

// The blank output of a resize of `source` to width × height, each raised to at least 1: the
// source's channels, pixels not yet written.
RasterImage blankResizeTarget(const RasterImage& source, int width, int height);
// Resized to exactly width × height (each at least 1) with bilinear sampling at pixel centres.
RasterImage resizeBilinear(const RasterImage& source, int width, int height);
// Every alpha times `opacity`, rounded half away from zero; a picture without alpha counts as 255.
void scaleAlpha(RasterImage& image, double opacity);
// Source-over blending of `source` with its top-left at (x, y); what falls outside is dropped.
void blendOver(RasterImage& target, const RasterImage& source, int x, int y);
// One straight colour over a pixel with a coverage-times-alpha weight of 0..255.
void blendPixel(uchar* target, int r, int g, int b, int weight);

}  // namespace tolvane
