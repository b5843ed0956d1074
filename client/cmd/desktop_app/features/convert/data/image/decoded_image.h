#pragma once

// Every frame of an image file decoded by its content, with what a conversion carries over: the
// loop count, each frame's duration, the ICC profile, text entries and the EXIF block, and for a
// GIF its palettes. Only what the output needs is decoded: a still output takes the first frame,
// only a GIF output reads the source's palettes, and a GIF output of a GIF takes its palettes and
// indices alone (FrameScope::palettesElseAllFrames). Throws RasterDecodeError when nothing decodes
// the bytes, its RasterBudgetError when the frames asked for would pass the raster budget, and
// its RasterFrameSizeError for a frame past the decoders' bounds of side and area.
//
//   const DecodedImage image = decodeAllFrames(fileBytes, FrameScope::allFrames);

#include "core/image_codec/encoding/animation_loop.h"
#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tolvane {

struct DecodedFrame {
    RasterImage image;
    int durationMs = 0;
};

struct DecodedImage {
    QList<DecodedFrame> frames;  // empty only when `palette` holds the whole source (palettesElseAllFrames)
    GifLoopCount loopCount;  // as the file's loop block holds it (absent: played once)
    QByteArray iccProfile;
    QByteArray exif;
    QList<QPair<QString, QString>> texts;
    std::optional<IndexedGif> palette;  // set for a GIF source

    const RasterImage& first() const { return frames.first().image; }
    bool animated() const { return frames.size() > 1; }
};

// palettesElseAllFrames: a GIF that giflib reads gives its palettes and indices and no composed
// frame, since writing them again needs none; any other source gives every frame.
enum class FrameScope { firstFrame, allFrames, allFramesAndPalettes, palettesElseAllFrames };

DecodedImage decodeAllFrames(const QByteArray& bytes, FrameScope scope = FrameScope::allFramesAndPalettes);

}  // namespace tolvane
