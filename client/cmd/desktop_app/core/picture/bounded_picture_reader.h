#pragma once

// The one way the app reads a picture that comes from outside it: a user's file, a node agent's
// answer, a download, the clipboard. Its format is told from the content, it is turned upright by
// its orientation entry, and no frame is decoded past the frame bounds or the allocation limit.
// The bounds are checked on the size the file declares before a pixel is decoded, and again on
// every decoded frame. For a GIF the declared size is its logical screen: Qt's reader reports the
// first frame's own rectangle, yet fills a picture of the whole screen for every frame, so 72
// bytes declaring a 65,535 × 1,279 screen would cost most of a gigabyte and seconds of work.
//
//   BoundedPictureReader picture(bytes, {.allocationLimitMb = 64});
//   QImage image;
//   if (!picture.read(&image) && picture.refusedFrame()) ...   // the frame size it refused
//
// Frames are read through read(); reader() is there for what the reader tells (size, format,
// delays, loop count, error text) and for a scaled size.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <optional>

namespace tolvane {

// The largest frame any decoder of the app takes: a side past kPictureMaxSide or an area past
// kPictureMaxMegapixels is refused whatever the allocation limit allows. A stitched panorama of
// 30,000 pixels across stays within both.
constexpr int kPictureMaxSide = 32768;
constexpr int kPictureMaxMegapixels = 128;
// The largest decoded picture in megabytes, and the largest picture file read: even an
// uncompressed picture that the limit lets through fits, and a mistaken pick (a video, a disc
// image) is never held whole.
constexpr int kPictureAllocationLimitMb = 512;
constexpr qint64 kPictureFileBytesLimit = qint64(kPictureAllocationLimitMb) << 20;

// Whether a frame of `size` stays within kPictureMaxSide and kPictureMaxMegapixels.
bool frameWithinBounds(QSize size);

// A picture file read as it goes rather than held in memory.
struct PictureFile {
    QString path;
};

// How a file's format is told: QImageReader's own way (the file name's suffix first, then the
// content), or from the bytes alone. Bytes in memory are always told by their content.
enum class PictureFormatBy { content, nameThenContent };
// Turned upright by the orientation entry, or as stored (for a caller that turns it itself).
enum class PictureOrientation { upright, asStored };

struct PictureReadOptions {
    int allocationLimitMb = kPictureAllocationLimitMb;
    PictureFormatBy formatBy = PictureFormatBy::content;
    PictureOrientation orientation = PictureOrientation::upright;
};

class BoundedPictureReader {
public:
    using FormatBy = PictureFormatBy;
    using Orientation = PictureOrientation;
    using Options = PictureReadOptions;

    // Reads from `bytes` (shared, not copied).
    explicit BoundedPictureReader(const QByteArray& bytes, Options options = {});
    // Reads the file as it goes. A file past kPictureFileBytesLimit is not opened: some format
    // plug-ins (WebP) read a whole file whatever the picture declares. It then reads nothing and
    // fails as an undecodable file does; so does a PNG whose chunks before its image data run past
    // its end (png_chunk_heads.h), from a file or from bytes.
    explicit BoundedPictureReader(const PictureFile& file, Options options = {});
    BoundedPictureReader(const BoundedPictureReader&) = delete;
    BoundedPictureReader& operator=(const BoundedPictureReader&) = delete;

    QImageReader& reader() { return reader_; }
    // The size of the picture a decoder fills for a frame, as the file declares it; invalid when
    // the reader cannot tell. Stored size: a quarter turn by the orientation is not applied.
    QSize declaredSize();
    // The next frame. False when nothing more decodes or when the frame passes the bounds; then
    // refusedFrame() holds its size, and no later read decodes anything.
    bool read(QImage* image);
    QImage read();
    std::optional<QSize> refusedFrame() const { return refused_; }
    // How many frames the decoder was asked for so far: none for a picture refused by the size it
    // declares, which is the point of checking it first.
    int framesDecoded() const { return framesDecoded_; }
    // Why the last read gave nothing, for a log (never for the screen).
    QString errorString() const;

private:
    void apply(const Options& options);
    // The picture a large frame is decoded into, or a null one to leave that to the decoder.
    QImage largeFrameTarget();

    QByteArray data_;
    QBuffer buffer_;
    QImageReader reader_;
    QByteArray head_;  // the first bytes, where a GIF declares its screen
    bool declaredChecked_ = false;
    int framesDecoded_ = 0;
    bool plainRead_ = false;  // read without Qt's reader (plain_png.h)
    std::optional<QSize> refused_;
};

// The picture at `path` or in `bytes` read whole through such a reader; a null image when nothing
// decodes or the picture passes a bound (`refused`, when given, then receives its frame size).
QImage readPictureFile(const QString& path, PictureReadOptions options = {}, std::optional<QSize>* refused = nullptr);
QImage readPictureBytes(const QByteArray& bytes, PictureReadOptions options = {}, std::optional<QSize>* refused = nullptr);

}  // namespace tolvane
