#pragma once

// Crop rectangles in source-frame pixels:
//
//   videoCropParametersForRatio(current, 1080, 1920, "9:16");   // (656, 0, 608, 1080)

#include <QString>

namespace tolvane::video_tools {

struct CropRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const CropRect&) const = default;
};

// The centred rectangle of a preset ratio ("original", "16:9", "4:3", "1:1", "9:16", "21:9"),
// even-sized and at least 2 × 2 inside the frame; "custom" keeps `current`.
CropRect videoCropParametersForRatio(const CropRect& current, int frameHeight, int frameWidth, const QString& ratio);

enum class CropField { width, height, x, y };

// Whether a typed custom value keeps the rectangle inside the frame on its axis: sizes from 1,
// offsets from 0, and offset plus size never past the frame's edge.
bool acceptsCropValue(const CropRect& current, int frameWidth, int frameHeight, CropField field, int value);

}  // namespace tolvane::video_tools
