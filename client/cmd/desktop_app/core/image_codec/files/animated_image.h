#pragma once

// Every frame of a picture with its delay and loop count, decoded from memory by content with
// the orientation applied and the decoder's allocation limit. Frames are whole canvases, so a
// transform applied to each and written again with writeGif keeps the animation.
//
//   AnimatedImage gif = decodeAnimated(bytes);     // throws RasterDecodeError
//   for (GifFrame& frame : gif.frames) frame.image = turned(frame.image);
//   QByteArray out = writeGif(gif.frames, gif.loopCount);

#include "core/image_codec/encoding/animation_loop.h"
#include "core/image_codec/encoding/gif_writer.h"

#include <QByteArray>
#include <QList>

namespace tolvane {

struct AnimatedImage {
    QList<GifFrame> frames;
    GifLoopCount loopCount;  // as the file's loop block holds it (absent: played once)
    QByteArray format;       // the decoder that read it ("gif", "jpeg", ...)
};

// The most frames an animation may hold; one with more is refused whole (RasterFrameCountError).
constexpr int kMaxAnimationFrames = 2000;

// Throws RasterDecodeError, or one of its bounds' errors (RasterBudgetError, RasterFrameSizeError,
// RasterFrameCountError) for a file past them.
AnimatedImage decodeAnimated(const QByteArray& bytes);

}  // namespace tolvane
