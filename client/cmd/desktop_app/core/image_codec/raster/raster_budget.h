#pragma once

// The memory a decoder may fill with pixels for one file: the frames it keeps, as 8-bit RGBA
// pictures, stay within kRasterAllocationLimitMb together, and so does each single frame. The
// check runs on the sizes a file declares, before a frame is decoded, so a small file that
// announces thousands of large frames costs nothing. Each frame is bounded in its sides and area
// as well.
//
//   const DeclaredRaster declared = declaredRaster(reader, bytes);
//   checkRasterBudget(declared.canvas, declared.frames, declared.frames);   // throws RasterBudgetError
//   checkFrameSize(declared.canvas);                                    // throws RasterFrameSizeError

#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>
#include <QSize>

class QImageReader;

namespace tolvane {

constexpr qint64 kRasterBudgetBytes = qint64(kRasterAllocationLimitMb) * 1024 * 1024;

// A file refused because its frames would pass the budget. Being undecodable within the budget,
// it is a RasterDecodeError too.
class RasterBudgetError : public RasterDecodeError {
public:
    RasterBudgetError(qint64 frames, QSize canvas);

    qint64 frames() const { return frames_; }  // as many as the file holds (1: a still picture)
    QSize canvas() const { return canvas_; }

private:
    qint64 frames_;
    QSize canvas_;
};

// The largest frame a decoder takes, whatever the budget allows (the picture reader's bounds, see
// core/picture/bounded_picture_reader.h).
constexpr int kRasterMaxSide = kPictureMaxSide;
constexpr int kRasterMaxMegapixels = kPictureMaxMegapixels;

// A file refused because one frame is wider, taller or larger than a decoder takes. Being
// undecodable within the bounds, it is a RasterDecodeError too.
class RasterFrameSizeError : public RasterDecodeError {
public:
    explicit RasterFrameSizeError(QSize canvas);

    QSize canvas() const { return canvas_; }

private:
    QSize canvas_;
};

// Throws RasterFrameSizeError when a frame of `canvas` passes kRasterMaxSide or kRasterMaxMegapixels.
void checkFrameSize(QSize canvas);

// A file refused because it holds more frames than a decoder keeps: cutting the animation short
// would write a shorter one and report success.
class RasterFrameCountError : public RasterDecodeError {
public:
    explicit RasterFrameCountError(int limit);

    int limit() const { return limit_; }

private:
    int limit_;
};

// What a file declares before decoding. For a GIF this comes from its records: Qt's reader
// reports a frame's own size there, not the canvas it composes every frame on.
struct DeclaredRaster {
    QSize canvas;      // invalid when the reader cannot tell
    qint64 frames = 1;
};

DeclaredRaster declaredRaster(QImageReader& reader, const QByteArray& bytes);

// The bytes of `frames` RGBA pictures of `canvas` (just over the budget for any amount past it).
qint64 rasterBytes(QSize canvas, qint64 frames);

// Throws RasterBudgetError when `counted` frames of `canvas` pass the budget; `frames` is what the
// error reports (a decoder may keep fewer frames than the file holds).
void checkRasterBudget(QSize canvas, qint64 counted, qint64 frames);

}  // namespace tolvane
