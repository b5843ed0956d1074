/*
 * Screens a picture in stages before handing out its pixels. The constructors apply pngHeadFits()
 * and, for a file, the byte limit; the first read() checks the declared size, and a frame from
 * Qt's reader is measured again once decoded. A size refused on the way stays in refused_ and ends
 * all later reads. Pictures in memory may take the readPlainPng() path, and the rest go through
 * QImageReader, with a target from largeFrameTarget() when they are large.
 */
#include "core/picture/bounded_picture_reader.h"

#include "core/picture/plain_png.h"
#include "core/picture/png_chunk_heads.h"
#include "core/utils/huge_pages.h"
#include "core/utils/page_prefault.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tolvane {

namespace {

// "GIF87a" or "GIF89a", then the logical screen's width and height, little-endian.
constexpr qsizetype kGifHeadBytes = 10;

// Each word has its low byte first: 0x80 0x02 gives 0x0280, or 640. The uchar casts keep bytes
// from 0x80 up from turning negative.
QSize gifScreenOf(const QByteArray& head)
{
    if (head.size() < kGifHeadBytes || !head.startsWith("GIF8")) {
        return {};
    }
    const auto word = [&head](qsizetype at) { return int(uchar(head.at(at))) | (int(uchar(head.at(at + 1))) << 8); };
    return QSize(word(6), word(8));
}

}  // namespace

// Both limits are inclusive: 16,000 × 8,000 is exactly 128,000,000 and passes, while 32,768 ×
// 4,000 fails on area though each side fits. The product is taken in 64 bits because two large
// sides overflow an int. An invalid size passes, so callers test validity themselves.
bool frameWithinBounds(QSize size)
{
    const qint64 area = qint64(std::max(size.width(), 0)) * std::max(size.height(), 0);
    return size.width() <= kPictureMaxSide && size.height() <= kPictureMaxSide
        && area <= qint64(kPictureMaxMegapixels) * 1000 * 1000;
}

// buffer_ points at data_ and reader_ at buffer_, so the members must stay declared in that order.
BoundedPictureReader::BoundedPictureReader(const QByteArray& bytes, Options options)
    : data_(bytes), buffer_(&data_), reader_(&buffer_), head_(bytes.left(kGifHeadBytes))
{
    buffer_.open(QIODevice::ReadOnly);
    if (!pngHeadFits(buffer_)) {
        // With no device and an empty data_, neither Qt's reader nor the readPlainPng() branch of
        // read() has anything to decode.
        reader_.setDevice(nullptr);
        data_.clear();
    }
    options.formatBy = FormatBy::content;
    apply(options);
}

BoundedPictureReader::BoundedPictureReader(const PictureFile& file, Options options)
{
    // A missing file has size 0 here and fails to open below, yet its name is still set, so the
    // failure comes from the reader itself.
    if (QFileInfo(file.path).size() <= kPictureFileBytesLimit) {
        QFile head(file.path);
        if (head.open(QIODevice::ReadOnly)) {
            if (!pngHeadFits(head)) {
                apply(options);
                return;
            }
            head_ = head.read(kGifHeadBytes);
        }
        reader_.setFileName(file.path);
    }
    apply(options);
}

void BoundedPictureReader::apply(const Options& options)
{
    if (options.formatBy == FormatBy::content) {
        reader_.setDecideFormatFromContent(true);
    }
    reader_.setAutoTransform(options.orientation == Orientation::upright);
    reader_.setAllocationLimit(options.allocationLimitMb);
}

// A GIF whose screen has a zero side falls back to the size the reader reports.
QSize BoundedPictureReader::declaredSize()
{
    if (reader_.format() == "gif") {
        const QSize screen = gifScreenOf(head_);
        if (!screen.isEmpty()) {
            return screen;
        }
    }
    return reader_.size();
}

bool BoundedPictureReader::read(QImage* image)
{
    if (refused_) {
        return false;
    }
    if (!declaredChecked_) {
        declaredChecked_ = true;
        const QSize declared = declaredSize();
        // An unknown size is let through here; the check after decoding covers it.
        if (declared.isValid() && !frameWithinBounds(declared)) {
            refused_ = declared;
            return false;
        }
    }
    if (plainRead_) {
        return false;  // a PNG holds one frame
    }
    // Only for the first frame of bytes in memory, and only when no clip or scaling is set, since
    // readPlainPng() is given none of these. When it returns nothing, Qt's reader takes over.
    if (framesDecoded_ == 0 && !data_.isEmpty() && !reader_.clipRect().isValid() && !reader_.scaledSize().isValid()
        && !reader_.scaledClipRect().isValid()) {
        if (std::optional<QImage> plain = readPlainPng(data_, qint64(reader_.allocationLimit()) << 20)) {
            ++framesDecoded_;
            plainRead_ = true;
            *image = std::move(*plain);
            return true;
        }
    }
    QImage frame = largeFrameTarget();
    // Counted before the attempt, so a failed decode counts too.
    ++framesDecoded_;
    if (!reader_.read(&frame) || frame.isNull()) {
        return false;
    }
    // A file may declare less than its decoder makes of it.
    if (!frameWithinBounds(frame.size())) {
        refused_ = frame.size();
        return false;
    }
    *image = std::move(frame);
    return true;
}

QImage BoundedPictureReader::largeFrameTarget()
{
    // A decoder fills the picture it is given when that has the size and format it decodes to,
    // so a large one is made here, untouched, on huge pages; any other it replaces with its own.
    const QSize size = reader_.scaledSize().isValid() ? reader_.scaledSize()
                       : reader_.clipRect().isValid() ? reader_.clipRect().size()
                                                      : reader_.size();
    // Eight bytes a pixel is the widest format: a smaller picture is left to the decoder at once.
    if (!size.isValid() || !frameWithinBounds(size) || qint64(size.width()) * size.height() * 8 < kHugePagesFromBytes) {
        return {};
    }
    const QImage::Format format = reader_.imageFormat();
    if (format == QImage::Format_Invalid) {
        return {};
    }
    // The exact size for this format: 6,000 × 4,000 at 32 bits a pixel is 96,000,000 bytes.
    const qint64 bytes = qint64(size.width()) * size.height() * QImage::toPixelFormat(format).bitsPerPixel() / 8;
    const qint64 limit = qint64(reader_.allocationLimit()) << 20;
    // The QImage constructor does not apply the reader's allocation limit, so it is checked here;
    // 0 means no limit.
    if (bytes < kHugePagesFromBytes || (limit > 0 && bytes > limit)) {
        return {};
    }
    QImage frame(size, format);
    // If the allocation failed, the null picture goes back and the decoder makes its own.
    if (!frame.isNull()) {
        adviseHugePages(frame.bits(), frame.sizeInBytes());
        prefaultPages(frame.bits(), frame.sizeInBytes());
    }
    return frame;
}

QImage BoundedPictureReader::read()
{
    QImage image;
    read(&image);
    return image;
}

QString BoundedPictureReader::errorString() const
{
    // The refusal is decided outside Qt's reader, whose own error text would not mention it.
    if (refused_) {
        return QStringLiteral("a frame of %1x%2 passes the frame bounds").arg(refused_->width()).arg(refused_->height());
    }
    return reader_.errorString();
}

namespace {

QImage readWhole(BoundedPictureReader& picture, std::optional<QSize>* refused)
{
    QImage image = picture.read();
    // Overwritten on every call, so it is empty after a success or an ordinary decoding failure.
    if (refused) {
        *refused = picture.refusedFrame();
    }
    return image;
}

}  // namespace

QImage readPictureFile(const QString& path, PictureReadOptions options, std::optional<QSize>* refused)
{
    BoundedPictureReader picture(PictureFile{path}, options);
    return readWhole(picture, refused);
}

QImage readPictureBytes(const QByteArray& bytes, PictureReadOptions options, std::optional<QSize>* refused)
{
    BoundedPictureReader picture(bytes, options);
    return readWhole(picture, refused);
}

}  // namespace tolvane
