#pragma once

// The one working format of the image tools: 8-bit RGBA pixels, not premultiplied, together with
// the channel count the picture had when decoded (3 without an alpha channel, 4 with one). Palette
// and grey pictures are widened on decoding, so an encoder never writes them channel-short.
//
//   RasterImage picture = decodeRasterFile(path);       // throws RasterDecodeError
//   picture.pixels.pixel(...)                            // QImage::Format_RGBA8888

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <stdexcept>

namespace tolvane {

struct RasterImage {
    QImage pixels;  // Format_RGBA8888
    int channels = 4;

    int width() const { return pixels.width(); }
    int height() const { return pixels.height(); }
    bool isNull() const { return pixels.isNull(); }
};

class RasterDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest decoded picture in megabytes; a file claiming more is refused before allocation.
constexpr int kRasterAllocationLimitMb = 512;
// The largest picture file read, the decode limit's size: even an uncompressed picture that the
// limit lets through fits, and a mistaken pick (a video, a disc image) is never held whole.
constexpr qint64 kRasterFileBytesLimit = qint64(kRasterAllocationLimitMb) << 20;

// A reader of a user's picture as every decoder opens one: the format from the content (never
// from a file name), the picture turned upright by its orientation entry, and no allocation past
// kRasterAllocationLimitMb. The reader reads from the held copy of the bytes.
class UserImageReader {
public:
    explicit UserImageReader(const QByteArray& bytes) : data_(bytes), buffer_(&data_), reader_(&buffer_)
    {
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDecideFormatFromContent(true);
        reader_.setAutoTransform(true);
        reader_.setAllocationLimit(kRasterAllocationLimitMb);
    }
    UserImageReader(const UserImageReader&) = delete;
    UserImageReader& operator=(const UserImageReader&) = delete;

    QImageReader& reader() { return reader_; }

private:
    QByteArray data_;
    QBuffer buffer_;
    QImageReader reader_;
};

// Decodes bytes by their content (never by a file name), applying the EXIF orientation. Animated
// pictures give their first frame. Throws RasterDecodeError when nothing decodes.
RasterImage decodeRaster(const QByteArray& bytes);
// Reads the whole file (at most kRasterFileBytesLimit) and decodes it; a read failure or a larger
// file is a RasterDecodeError too, with its reason.
RasterImage decodeRasterFile(const QString& path);
// Points `reader` at the picture file at `path` unless the file holds more than
// kRasterFileBytesLimit. A reader streams from its file, but some format plug-ins (WebP) read the
// whole file whatever the picture declares; a reader left without a file reads nothing and fails
// as it does for an undecodable file. For previews and thumbnails that decode from the file.
void setBoundedPictureFile(QImageReader& reader, const QString& path);

// The decode limit of a preview, a thumbnail or a logo, in megabytes of decoded pixels.
constexpr int kPreviewAllocationLimitMb = 256;

// How a picture file's format is told: QImageReader's own way (the file name's suffix first, then
// the content), or from the bytes alone.
enum class PictureFormatBy { nameThenContent, content };

// Sets `reader` up for the picture file at `path` the way the tools read one from a file: bounded
// by setBoundedPictureFile, turned upright by its orientation entry, and no allocation past
// `allocationLimitMb`. For a caller that needs the reader itself (its size, its error text).
void openBoundedPicture(QImageReader& reader, const QString& path, int allocationLimitMb, PictureFormatBy formatBy);
// The picture file at `path` read through such a reader; a null image when nothing decodes.
QImage readBoundedPicture(const QString& path, int allocationLimitMb, PictureFormatBy formatBy);
// A preview or thumbnail of the picture file at `path` (within kRasterFileBytesLimit and
// `allocationLimitMb` of decoded pixels): scaled so that it fits `side` × `side` (with
// Qt::KeepAspectRatioByExpanding, so that it covers it; a JPEG while it decodes, any other after,
// in 32-bit colour), turned by its orientation, and in 32-bit colour whatever the file stores: a
// palette or 1-bit picture scaled in its own format came back dithered, grey or black. A null
// image when nothing decodes. `uprightSize`, when given, receives the size of the upright picture
// in the file (invalid when nothing decodes).
QImage readPictureWithin(const QString& path, int side, Qt::AspectRatioMode mode = Qt::KeepAspectRatio,
                         int allocationLimitMb = kPreviewAllocationLimitMb, QSize* uprightSize = nullptr);
// The picture file at `path` read as readPictureWithin reads one, at `width` pixels wide with its
// height in proportion, larger or smaller than it is stored.
QImage readPictureAtWidth(const QString& path, int width, int allocationLimitMb = kPreviewAllocationLimitMb);
// The working form of a picture made in code (tests, previews).
RasterImage toRaster(const QImage& image);

}  // namespace tolvane
