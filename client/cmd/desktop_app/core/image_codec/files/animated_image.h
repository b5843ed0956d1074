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
#include <QRect>
#include <QSize>

#include <functional>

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

// The same with every frame cut to `part` of the upright canvas, which `partOf` picks from the
// canvas size. A still picture stored upright whose decoder reads a rectangle is decoded only
// that far: a JPEG decoder stops after the part's last row and keeps only its columns, and no
// whole frame is held. The pixels are the ones the whole frame holds there.
//
//   QRect cut;
//   AnimatedImage part = decodeAnimatedPart(bytes, [&](QSize size) { return cut = rectIn(size); });
AnimatedImage decodeAnimatedPart(const QByteArray& bytes, const std::function<QRect(QSize)>& partOf);

}  // namespace tolvane
