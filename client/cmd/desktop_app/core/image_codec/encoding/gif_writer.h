#pragma once

// GIF through giflib: each frame gets its own NeuQuant palette (sampling factor 10) and
// Floyd–Steinberg dithering; a picture with transparent pixels keeps palette entry 255 for them.
// The loop count is the loop block's (animation_loop.h): 0 repeats for ever, none writes no block.
// Throws ImageEncodeError.
//
//   QByteArray gif = writeGif({{frame1, 10}, {frame2, 10}}, 0);

#include "core/image_codec/encoding/animation_loop.h"
#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <optional>

namespace tolvane {

struct GifFrame {
    RasterImage image;
    int delayCs = 0;  // hundredths of a second
    int disposal = 1;  // what follows the frame: 1 leaves it, 2 restores the background
};

constexpr int kDefaultGifFrameDelayCs = 80;
constexpr int kGifSamplingFactor = 10;

QByteArray writeGif(const QList<GifFrame>& frames, GifLoopCount loopCount);

// A GIF as its palettes and indices, so re-encoding one keeps every colour, frame and delay.
struct GifIndexedFrame {
    QList<QRgb> palette;  // empty: the global palette
    QByteArray indices;   // area.width() × area.height(), row by row
    QRect area;
    int delayCs = 0;
    int transparentIndex = -1;
    int disposal = 0;
};

struct IndexedGif {
    QSize screen;
    QList<QRgb> globalPalette;
    int backgroundIndex = 0;
    GifLoopCount loopCount;  // absent: no loop block, played once
    QList<GifIndexedFrame> frames;
};

QByteArray writeIndexedGif(const IndexedGif& gif);

// A frame as writeGif writes it: a NeuQuant palette of 256 entries (the last one, fully
// transparent, kept for the pixels below half alpha when the frame has any) and its dithered
// indices over the whole frame.
GifIndexedFrame quantisedGifFrame(const GifFrame& frame);

}  // namespace tolvane
