#pragma once

// The crop rectangle in normalized image coordinates (fractions 0..1 of width and height) and
// everything that changes it: the handle under a press, moving, corner and edge drags with the
// 0.05 minimum side, and the fixed-ratio adjustment. Every drag starts again from the rectangle
// as it was when the drag began, so rounding never accumulates.
//
//   CropRect r = resizeCropFromCorner(start, false, false, 0.1, 0.1, std::nullopt, 1000, 500);

#include <optional>

namespace tolvane {

struct CropRect {
    double left = 0.1;
    double top = 0.1;
    double right = 0.9;
    double bottom = 0.9;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool operator==(const CropRect&) const = default;
};

struct NormalizedCropRect {
    double x = 0;
    double y = 0;
    double width = 1;
    double height = 1;
};

enum class CropDragHandle { topLeft, topRight, bottomLeft, bottomRight, top, bottom, left, right, move };

constexpr double kCropHandleHitDistance = 0.03;
constexpr double kCropMinimumSide = 0.05;

std::optional<CropDragHandle> detectHandle(const CropRect& rect, double x, double y);
CropRect moveCropRect(const CropRect& start, double dx, double dy);
// `aspectRatio` is pixel width ÷ pixel height; none crops freely.
CropRect resizeCropFromCorner(const CropRect& start, bool movesLeft, bool movesTop, double dx, double dy,
                              std::optional<double> aspectRatio, int imageWidth, int imageHeight);
CropRect resizeCropFromEdge(const CropRect& start, bool isStartSide, bool isVertical, double delta,
                            std::optional<double> aspectRatio, int imageWidth, int imageHeight);
// What a drag of `handle` by (dx, dy) from `start` makes; none leaves the rectangle.
CropRect dragCropRect(const CropRect& start, std::optional<CropDragHandle> handle, double dx, double dy,
                      std::optional<double> aspectRatio, int imageWidth, int imageHeight);
// Shrinks the rectangle about its centre until its pixel ratio is `ratio`.
NormalizedCropRect applyAspectRatio(int imageWidth, int imageHeight, const NormalizedCropRect& rect, double ratio);

NormalizedCropRect toNormalized(const CropRect& rect);
CropRect fromNormalized(const NormalizedCropRect& rect);

}  // namespace tolvane
