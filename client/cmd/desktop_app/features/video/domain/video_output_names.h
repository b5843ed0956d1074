#pragma once

// The names the video pages give the node agent's output, before a free name is taken (a plain
// suffix through core's suffixedOutputPath):
//
//   rotateOutputPath("/v/clip.mp4", 270, true, true);       // "/v/clip_rotate270_hflip.mp4"
//   speedOutputPath("/v/clip.mp4", 1.5);                    // "/v/clip_speed1.5x.mp4"

#include "core/file/output/output_name.h"

#include <QString>

namespace tolvane::video_tools {

QString rotateOutputPath(const QString& input, int angle, bool flipHorizontal, bool flipVertical);
QString speedOutputPath(const QString& input, double speed);
// The speed's own text: "1.5", "2.0", "0.25".
QString speedText(double speed);

}  // namespace tolvane::video_tools
