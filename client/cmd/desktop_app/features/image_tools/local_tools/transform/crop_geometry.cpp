/*
 * Computes how a crop rectangle responds to the pointer, in coordinates where the image spans 0 to
 * 1 on both axes. A press is first matched to a handle; each drag then yields a new rectangle from
 * the starting one, the handle and the offset, by moving it or by pulling a corner or edge. Aspect
 * ratios are given in pixels and converted with the image's own proportions, because equal
 * fractions of width and height are not equal lengths. The functions hold no state and return new
 * values, so the caller keeps the starting rectangle.
 */
#include "features/image_tools/local_tools/transform/crop_geometry.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// The hit zone is a square around the handle, with its border excluded, and is measured in image
// fractions, so on a wide image it covers more pixels across than down.
bool near(double x, double y, double px, double py)
{
    return std::abs(x - px) < kCropHandleHitDistance && std::abs(y - py) < kCropHandleHitDistance;
}

// std::clamp requires lo ≤ hi; a rectangle narrower than the minimum side can invert the bounds.
double clampTo(double value, double lo, double hi)
{
    // With inverted bounds the lower one wins: value 0.5 between 0.4 and 0.3 gives 0.4.
    return std::max(lo, std::min(value, hi));
}

// Cuts off whatever lies outside the image without shifting the rest, so the size may shrink.
CropRect intersectUnit(CropRect r)
{
    r.left = std::max(0.0, r.left);
    r.top = std::max(0.0, r.top);
    r.right = std::min(1.0, r.right);
    r.bottom = std::min(1.0, r.bottom);
    return r;
}

}  // namespace

// The order decides when zones overlap on a small rectangle: corners win over edge midpoints, and
// both win over moving. Handles also respond slightly outside the rectangle, so they are tested
// before the inside check.
std::optional<CropDragHandle> detectHandle(const CropRect& r, double x, double y)
{
    const double cx = (r.left + r.right) / 2;
    const double cy = (r.top + r.bottom) / 2;
    if (near(x, y, r.left, r.top)) {
        return CropDragHandle::topLeft;
    }
    if (near(x, y, r.right, r.top)) {
        return CropDragHandle::topRight;
    }
    if (near(x, y, r.left, r.bottom)) {
        return CropDragHandle::bottomLeft;
    }
    if (near(x, y, r.right, r.bottom)) {
        return CropDragHandle::bottomRight;
    }
    if (near(x, y, cx, r.top)) {
        return CropDragHandle::top;
    }
    if (near(x, y, cx, r.bottom)) {
        return CropDragHandle::bottom;
    }
    if (near(x, y, r.left, cy)) {
        return CropDragHandle::left;
    }
    if (near(x, y, r.right, cy)) {
        return CropDragHandle::right;
    }
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) {
        return CropDragHandle::move;
    }
    return std::nullopt;
}

// Clamps the position and rebuilds the far sides from the saved size, so pushing against a border
// stops the rectangle without squeezing it. With left 0.6, width 0.3 and dx 0.2, left is held at
// 0.7 and right becomes 1.
CropRect moveCropRect(const CropRect& s, double dx, double dy)
{
    const double w = s.width();
    const double h = s.height();
    CropRect r;
    r.left = clampTo(s.left + dx, 0, 1 - w);
    r.top = clampTo(s.top + dy, 0, 1 - h);
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

// The corner opposite the dragged one stays fixed. The dragged sides are first limited by the
// image border and the minimum side, then one of them is pulled back to satisfy the ratio.
CropRect resizeCropFromCorner(const CropRect& s, bool movesLeft, bool movesTop, double dx, double dy,
                              std::optional<double> aspectRatio, int imageWidth, int imageHeight)
{
    CropRect r = s;
    if (movesLeft) {
        r.left = clampTo(s.left + dx, 0, s.right - kCropMinimumSide);
    } else {
        r.right = clampTo(s.right + dx, s.left + kCropMinimumSide, 1);
    }
    if (movesTop) {
        r.top = clampTo(s.top + dy, 0, s.bottom - kCropMinimumSide);
    } else {
        r.bottom = clampTo(s.bottom + dy, s.top + kCropMinimumSide, 1);
    }
    if (aspectRatio && imageWidth > 0 && imageHeight > 0) {
        // Converts the pixel ratio to a ratio of fractions. A 16:9 crop on a 4000x3000 image needs
        // 1.778 / 1.333 = 1.333, so 0.6 of the width goes with 0.45 of the height: 2400x1350
        // pixels.
        const double target = *aspectRatio / (double(imageWidth) / imageHeight);
        const double current = r.width() / r.height();
        // Only the side that is too long is reduced, so the ratio never pushes the rectangle past
        // the image. For a target of 1.333, a 0.8 by 0.4 rectangle has a ratio of 2 and its width
        // drops to 0.533.
        if (current > target) {
            const double width = r.height() * target;
            if (movesLeft) {
                r.left = r.right - width;
            } else {
                r.right = r.left + width;
            }
        } else {
            const double height = r.width() / target;
            if (movesTop) {
                r.top = r.bottom - height;
            } else {
                r.bottom = r.top + height;
            }
        }
    }
    // Needed when the fixed side lies closer to the border than the minimum side: the lower bound
    // then exceeds 1 and wins in clampTo, and this brings the side back to 1.
    return intersectUnit(r);
}

CropRect resizeCropFromEdge(const CropRect& s, bool isStartSide, bool isVertical, double delta,
                            std::optional<double> aspectRatio, int imageWidth, int imageHeight)
{
    // With a ratio, one edge can't move alone, so the drag is treated as a corner drag with no
    // offset on the other axis. The left side stays put for vertical drags and the top for
    // horizontal ones. At a target of 1, raising the bottom of a 0.6 by 0.6 rectangle by 0.2
    // leaves a height of 0.4, and the right side moves in to make the width 0.4.
    if (aspectRatio) {
        if (isVertical) {
            return resizeCropFromCorner(s, false, isStartSide, 0, delta, aspectRatio, imageWidth, imageHeight);
        }
        return resizeCropFromCorner(s, isStartSide, false, delta, 0, aspectRatio, imageWidth, imageHeight);
    }
    CropRect r = s;
    if (isVertical && isStartSide) {
        r.top = clampTo(s.top + delta, 0, s.bottom - kCropMinimumSide);
    } else if (isVertical) {
        r.bottom = clampTo(s.bottom + delta, s.top + kCropMinimumSide, 1);
    } else if (isStartSide) {
        r.left = clampTo(s.left + delta, 0, s.right - kCropMinimumSide);
    } else {
        r.right = clampTo(s.right + delta, s.left + kCropMinimumSide, 1);
    }
    return r;
}

// Each result is worked out from `s` alone, so dx and dy must be measured from the moment `s` was
// taken; adding a total offset to an already dragged rectangle would count it twice. Edge handles
// ignore the offset along their own edge.
CropRect dragCropRect(const CropRect& s, std::optional<CropDragHandle> handle, double dx, double dy,
                      std::optional<double> ratio, int w, int h)
{
    if (!handle) {
        return s;
    }
    switch (*handle) {
    case CropDragHandle::move:
        return moveCropRect(s, dx, dy);
    case CropDragHandle::topLeft:
        return resizeCropFromCorner(s, true, true, dx, dy, ratio, w, h);
    case CropDragHandle::topRight:
        return resizeCropFromCorner(s, false, true, dx, dy, ratio, w, h);
    case CropDragHandle::bottomLeft:
        return resizeCropFromCorner(s, true, false, dx, dy, ratio, w, h);
    case CropDragHandle::bottomRight:
        return resizeCropFromCorner(s, false, false, dx, dy, ratio, w, h);
    case CropDragHandle::top:
        return resizeCropFromEdge(s, true, true, dy, ratio, w, h);
    case CropDragHandle::bottom:
        return resizeCropFromEdge(s, false, true, dy, ratio, w, h);
    case CropDragHandle::left:
        return resizeCropFromEdge(s, true, false, dx, ratio, w, h);
    case CropDragHandle::right:
        return resizeCropFromEdge(s, false, false, dx, ratio, w, h);
    }
    return s;
}

// Trims one side to reach the pixel ratio and keeps the centre, unlike a corner drag. On a
// 2000x1000 image a 0.5 by 0.5 rectangle has a pixel ratio of 2; for a ratio of 1 its width
// becomes 1 * 0.5 / 2 = 0.25, or 500x500 pixels, and x moves right by 0.125. Sizes or ratios that
// can't be divided by return the input as it is.
NormalizedCropRect applyAspectRatio(int imageWidth, int imageHeight, const NormalizedCropRect& rect, double ratio)
{
    if (imageWidth <= 0 || imageHeight <= 0 || rect.height <= 0 || ratio <= 0) {
        return rect;
    }
    const double q = double(imageWidth) / imageHeight;
    const double pixelRatio = rect.width / rect.height * q;
    double w = rect.width;
    double h = rect.height;
    if (ratio < pixelRatio) {
        w = ratio * rect.height / q;
    } else {
        h = q * rect.width / ratio;
    }
    // Sizes are limited before positions, which keeps the upper bounds 1 - w and 1 - h from going
    // negative.
    w = std::clamp(w, 0.0, 1.0);
    h = std::clamp(h, 0.0, 1.0);
    NormalizedCropRect out;
    out.x = clampTo(rect.x + rect.width / 2 - w / 2, 0, 1 - w);
    out.y = clampTo(rect.y + rect.height / 2 - h / 2, 0, 1 - h);
    out.width = w;
    out.height = h;
    return out;
}

NormalizedCropRect toNormalized(const CropRect& r)
{
    return {r.left, r.top, r.width(), r.height()};
}

CropRect fromNormalized(const NormalizedCropRect& r)
{
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

}  // namespace tolvane
