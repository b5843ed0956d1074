#pragma once

// What a GIF made from a segment of a video will be, before it is made: its picture size, its
// frame count and about how many bytes it takes.
//
//   const std::optional<QSize> picture = gifPictureSize(320, QSize(320, 240));   // 320 × 240
//   const qint64 bytes = estimatedGifBytes(*picture, gifFrameCount(4, 10), 64);   // about 550 KB

#include <QSize>

#include <optional>

namespace tolvane {

// The GIF is scaled to `width` with its height following the video's aspect, as the node agent's
// scaler does it: width × video height / video width, rounded to the nearest pixel (a half up).
// None while the video's own size is unknown or empty.
std::optional<QSize> gifPictureSize(int width, std::optional<QSize> video);

// The frames of `seconds` at `fps` frames a second.
qint64 gifFrameCount(double seconds, int fps);

// About how large a GIF of `frames` frames of `picture` in at most `colors` colours comes out.
// Real GIFs of the same settings range from a third to three times this for ordinary footage;
// flat drawings and still pictures come out far smaller.
qint64 estimatedGifBytes(QSize picture, qint64 frames, int colors);

}  // namespace tolvane
