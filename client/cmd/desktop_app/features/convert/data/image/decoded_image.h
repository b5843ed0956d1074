#pragma once

// Every frame of an image file decoded by its content, with what a conversion carries over: the
// loop count, each frame's duration, the ICC profile, text entries and the EXIF block, and for a
// GIF its palettes. Throws RasterDecodeError when nothing decodes the bytes.
//
//   const DecodedImage image = decodeAllFrames(fileBytes);

#include "features/image_tools/services/encoding/gif_writer.h"
#include "features/image_tools/services/raster/raster_image.h"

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
    QList<DecodedFrame> frames;
    int loopCount = 0;  // times played; 0: for ever
    QByteArray iccProfile;
    QByteArray exif;
    QList<QPair<QString, QString>> texts;
    std::optional<IndexedGif> palette;  // set for a GIF source

    const RasterImage& first() const { return frames.first().image; }
    bool animated() const { return frames.size() > 1; }
};

DecodedImage decodeAllFrames(const QByteArray& bytes);

}  // namespace tolvane
