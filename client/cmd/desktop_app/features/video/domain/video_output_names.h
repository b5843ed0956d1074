#pragma once

// The names the video pages give the node agent's output, before a free name is taken:
//
//   suffixedOutputPath("/v/clip.mp4", "_trimmed");          // "/v/clip_trimmed.mp4"
//   rotateOutputPath("/v/clip.mp4", 270, true, true);       // "/v/clip_rotate270_hflip.mp4"
//   speedOutputPath("/v/clip.mp4", 1.5);                    // "/v/clip_speed1.5x.mp4"

#include <QString>

namespace tolvane::video_tools {

// <folder>/<base><suffix><.ext>, the folder the input's unless one is given; an input without an
// extension gives a name without one.
QString suffixedOutputPath(const QString& input, const QString& suffix, const QString& folder = {});
QString rotateOutputPath(const QString& input, int angle, bool flipHorizontal, bool flipVertical);
QString speedOutputPath(const QString& input, double speed);
// The speed's own text: "1.5", "2.0", "0.25".
QString speedText(double speed);

}  // namespace tolvane::video_tools
