// The bounded picture reader refuses a frame past the side or area bound before decoding it (a
// GIF by its logical screen, which Qt's reader fills for every frame), from bytes and from a
// file alike, says which size it refused, and reads every other picture as Qt's reader does.
// "Before decoding" is told by the frames the decoder was asked for: a refusal after decoding
// (the check of every decoded frame) gives the same size, seconds and most of a gigabyte later.

#include "core/picture/bounded_picture_reader.h"
#include "core/utils/huge_pages.h"
#include "core/utils/page_prefault.h"
#include "core/picture/picture_refusal_text.h"
#include "core/picture/plain_png.h"
#include "core/picture/png_chunk_heads.h"

#include <QBuffer>
#include <QColor>
#include <QColorSpace>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace tolvane {
namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    png.append(length, 4);
    const QByteArray body = QByteArray(type, 4) + data;
    png.append(body);
    char crc[4];
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc);
    png.append(crc, 4);
}

// A grey PNG that declares `size` in its header and holds `rows` rows of black: with one row, a
// decoder that believes the header allocates the whole picture for a few dozen bytes.
QByteArray pngDeclaring(QSize size, int rows = 1)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 8;  // bits
    header[9] = 0;  // grey
    appendChunk(png, "IHDR", header);
    QByteArray row(size.width() + 1, '\0');  // filter byte, then the pixels
    QByteArray packed;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    char out[1 << 16];
    for (int y = 0; y < rows; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = uInt(row.size());
        const int flush = y + 1 == rows ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof(out);
            deflate(&stream, flush);
            packed.append(out, int(sizeof(out) - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

TEST(BoundedPictureReader, RefusesAFramePastTheBoundsBeforeDecodingItAndNamesItsSize)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize refused;
    };
    const Case cases[] = {
        // 72 bytes of GIF: one dot on a screen of 84 million pixels, under the allocation limit.
        {"a GIF by its screen", fileBytes(QStringLiteral(TOLVANE_WIDE_SCREEN_GIF)), QSize(65535, 1279)},
        {"a side past the bound", pngDeclaring(QSize(kPictureMaxSide + 1, 2)), QSize(kPictureMaxSide + 1, 2)},
        {"an area past the bound", pngDeclaring(QSize(12000, 11000)), QSize(12000, 11000)},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.bytes) == c.bytes.size()) << c.name;
        file.close();
        std::optional<QSize> fromBytes;
        std::optional<QSize> fromFile;
        EXPECT_TRUE(readPictureBytes(c.bytes, {}, &fromBytes).isNull()) << c.name;
        EXPECT_TRUE(readPictureFile(path, {}, &fromFile).isNull()) << c.name;
        EXPECT_EQ(fromBytes, c.refused) << c.name;
        EXPECT_EQ(fromFile, c.refused) << c.name;
        // Refused once, without a frame decoded, the reader decodes nothing more.
        BoundedPictureReader picture(c.bytes);
        BoundedPictureReader pictureFile(PictureFile{path});
        QImage image;
        EXPECT_FALSE(picture.read(&image));
        EXPECT_FALSE(picture.read(&image));
        EXPECT_FALSE(pictureFile.read(&image));
        EXPECT_EQ(picture.framesDecoded(), 0) << c.name;
        EXPECT_EQ(pictureFile.framesDecoded(), 0) << c.name;
        EXPECT_EQ(picture.refusedFrame(), c.refused) << c.name;
        EXPECT_EQ(pictureFile.refusedFrame(), c.refused) << c.name;
        EXPECT_TRUE(picture.errorString().contains(QStringLiteral("passes the frame bounds"))) << c.name;
    }
}

TEST(BoundedPictureReader, ReadsPicturesWithinTheBoundsAndSaysNothingRefusedForAnUnreadableOne)
{
    QImage square(kPictureMaxSide, 1, QImage::Format_RGB32);
    square.fill(Qt::red);
    BoundedPictureReader picture(encoded(square, "png"));
    const QImage read = picture.read();
    EXPECT_EQ(read.size(), square.size());
    EXPECT_EQ(read.pixelColor(kPictureMaxSide - 1, 0), QColor(Qt::red));
    EXPECT_EQ(picture.framesDecoded(), 1);

    std::optional<QSize> refused;
    EXPECT_TRUE(readPictureBytes("not a picture", {}, &refused).isNull());
    EXPECT_FALSE(refused);
    EXPECT_TRUE(readPictureFile(QStringLiteral("/nonexistent/picture.png"), {}, &refused).isNull());
    EXPECT_FALSE(refused);
}

TEST(BoundedPictureReader, TheAllocationLimitStillRefusesWhatTheBoundsAllow)
{
    // 9000 × 9000 grey is within the frame bounds, and 81 MB of pixels: past a 64 MB limit, not
    // past the default one.
    const QByteArray png = pngDeclaring(QSize(9000, 9000), 9000);
    std::optional<QSize> refused;
    EXPECT_TRUE(readPictureBytes(png, {.allocationLimitMb = 64}, &refused).isNull());
    EXPECT_FALSE(refused);
    EXPECT_EQ(readPictureBytes(png).size(), QSize(9000, 9000));
}

// Large enough that the reader makes the picture the decoder fills itself.
QImage largeGradient(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] = qRgba(x * 255 / width, y * 255 / height, (x ^ y) & 255, 128 + (x + y) % 128);
        }
    }
    return image.convertToFormat(format);
}

TEST(BoundedPictureReader, ALargePictureReadsAsQtsReaderReadsIt)
{
    const struct {
        const char* name;
        QImage image;
        const char* format;
        QSize scaledTo;
        QRect clip;
    } cases[] = {
        {"colour", largeGradient(2400, 1200, QImage::Format_RGB32), "png", {}},
        {"colour and alpha", largeGradient(2000, 1100, QImage::Format_ARGB32), "png", {}},
        {"grey", largeGradient(3000, 3000, QImage::Format_Grayscale8), "png", {}},
        {"sixteen bits a channel", largeGradient(1200, 1000, QImage::Format_RGBA64), "png", {}},
        {"jpeg", largeGradient(2400, 1300, QImage::Format_RGB32), "jpg", {}},
        {"scaled while read", largeGradient(2400, 1200, QImage::Format_RGB32), "png", QSize(1200, 600)},
        {"jpeg, a part of it", largeGradient(3000, 2400, QImage::Format_RGB32), "jpg", {}, QRect(301, 357, 2111, 1500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = encoded(c.image, c.format);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader qts(&buffer);
        qts.setScaledSize(c.scaledTo);
        qts.setClipRect(c.clip);
        const QImage expected = qts.read();
        ASSERT_FALSE(expected.isNull());

        BoundedPictureReader picture(bytes);
        picture.reader().setScaledSize(c.scaledTo);
        picture.reader().setClipRect(c.clip);
        const QImage read = picture.read();
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_EQ(read, expected);
    }
}

// A PNG of 8-bit RGB or RGBA rows of noise, row y filtered with filter y % 5, so that every filter
// a decoder undoes is met on every kind of neighbour. The image data is cut into IDAT chunks of
// `piece` bytes (the zlib header and Adler-32 split across chunks when it is small); `damage`
// spoils one thing a decoder must check.
enum class PngDamage { none, imageDataCrc, adler, cutShort };

QByteArray everyFilterPng(int width, int height, int channels, int piece, PngDamage damage = PngDamage::none)
{
    const int rowBytes = width * channels;
    std::vector<uchar> pixels(std::size_t(rowBytes) * height);
    quint32 seed = 11;
    for (uchar& sample : pixels) {
        seed = seed * 1664525u + 1013904223u;
        sample = uchar(seed >> 24);
    }
    QByteArray filtered;
    for (int y = 0; y < height; ++y) {
        const int filter = y % 5;
        filtered.append(char(filter));
        const uchar* row = pixels.data() + std::size_t(y) * rowBytes;
        const uchar* up = y > 0 ? row - rowBytes : nullptr;
        for (int i = 0; i < rowBytes; ++i) {
            const int a = i >= channels ? row[i - channels] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= channels ? up[i - channels] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            const int predicted[] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
            filtered.append(char(row[i] - predicted[filter]));
        }
    }
    QByteArray stream(qsizetype(compressBound(uLong(filtered.size()))), '\0');
    uLongf streamSize = uLongf(stream.size());
    compress2(reinterpret_cast<Bytef*>(stream.data()), &streamSize, reinterpret_cast<const Bytef*>(filtered.constData()),
              uLong(filtered.size()), 6);
    stream.resize(qsizetype(streamSize));
    if (damage == PngDamage::adler) {
        stream[stream.size() - 1] = char(stream[stream.size() - 1] ^ 0x01);
    }
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8;
    header[9] = char(channels == 4 ? 6 : 2);
    appendChunk(png, "IHDR", header);
    QByteArray density(9, '\0');
    qToBigEndian<quint32>(3780, density.data());
    qToBigEndian<quint32>(2835, density.data() + 4);
    density[8] = 1;  // pixels per metre
    appendChunk(png, "pHYs", density);
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        appendChunk(png, "IDAT", stream.mid(at, piece));
        if (damage == PngDamage::imageDataCrc && at == 0) {
            png[png.size() - 1] = char(png[png.size() - 1] ^ 0x01);
        }
    }
    if (damage == PngDamage::cutShort) {
        return png.left(png.size() - 40);
    }
    appendChunk(png, "IEND", {});
    return png;
}

QImage noisyPicture(QImage::Format format)
{
    QImage image(301, 203, format);
    quint32 seed = 5;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 28);
            image.setPixelColor(x, y, QColor(x * 255 / 300, (y + noise) % 256, (x ^ y) & 255, 128 + noise * 8));
        }
    }
    return image;
}

TEST(BoundedPictureReader, APlainPngReadsAsQtsReaderReadsItAndAnyOtherIsLeftToQt)
{
    QImage withText = noisyPicture(QImage::Format_RGB32);
    withText.setText("Title", "a title");
    QImage withColourSpace = noisyPicture(QImage::Format_RGB32);
    withColourSpace.setColorSpace(QColorSpace::SRgb);
    const struct {
        const char* name;
        QByteArray bytes;
        bool plain;  // read without Qt's reader
    } cases[] = {
        {"every filter, RGB, odd width, data in pieces", everyFilterPng(37, 41, 3, 1000), true},
        {"every filter, RGBA, header and check split", everyFilterPng(29, 23, 4, 1), true},
        {"every filter, one pixel wide", everyFilterPng(1, 9, 3, 7), true},
        {"Qt's own, colour", encoded(noisyPicture(QImage::Format_RGB32), "png"), true},
        {"Qt's own, alpha", encoded(noisyPicture(QImage::Format_ARGB32), "png"), true},
        {"a damaged chunk", everyFilterPng(37, 41, 3, 1000, PngDamage::imageDataCrc), false},
        {"a wrong check of the data", everyFilterPng(37, 41, 4, 1000, PngDamage::adler), false},
        {"cut short", everyFilterPng(37, 41, 3, 100, PngDamage::cutShort), false},
        {"a text", encoded(withText, "png"), false},
        {"a colour space", encoded(withColourSpace, "png"), false},
        {"grey", encoded(noisyPicture(QImage::Format_Grayscale8), "png"), false},
        {"a palette", encoded(noisyPicture(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8), "png"), false},
        {"sixteen bits a channel", encoded(noisyPicture(QImage::Format_RGBA64), "png"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readPlainPng(c.bytes, 0).has_value(), c.plain);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader qts(&buffer);
        qts.setDecideFormatFromContent(true);
        const QImage expected = qts.read();
        if (c.plain) {
            ASSERT_FALSE(expected.isNull());
        }

        BoundedPictureReader picture(c.bytes);
        const QImage read = picture.read();
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_EQ(read, expected);
        EXPECT_EQ(read.dotsPerMeterX(), expected.dotsPerMeterX());
        EXPECT_EQ(read.dotsPerMeterY(), expected.dotsPerMeterY());
        EXPECT_EQ(read.textKeys(), expected.textKeys());
        EXPECT_EQ(read.colorSpace(), expected.colorSpace());
        // One frame, as Qt's reader has for a PNG.
        QImage second;
        EXPECT_FALSE(picture.read(&second));
    }
}

// The pages of [start, start + size) that are resident.
qsizetype residentPages(const char* start, qsizetype size, qsizetype page)
{
    const auto first = reinterpret_cast<quintptr>(start) / quintptr(page) * quintptr(page);
    const qsizetype span = qsizetype(reinterpret_cast<quintptr>(start) + quintptr(size) - first);
    std::vector<unsigned char> resident(std::size_t((span + page - 1) / page));
    EXPECT_EQ(mincore(reinterpret_cast<void*>(first), std::size_t(span), resident.data()), 0);
    qsizetype count = 0;
    for (const unsigned char flag : resident) {
        count += flag & 1;
    }
    return count;
}

TEST(PagePrefault, MakesEveryPageOfALargeBufferAndWritesNothingPastIt)
{
    const qsizetype page = sysconf(_SC_PAGESIZE);
    const struct {
        qsizetype offset;  // from a page's start
        qsizetype size;
        bool made;
    } cases[] = {
        {0, kPrefaultFromBytes, true},
        {17, kPrefaultFromBytes + 3 * page + 123, true},
        {page - 1, (qsizetype(33) << 20) + 5, true},
        {0, kPrefaultFromBytes - page, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // The buffer ends in the last mapped page; the page after it may not be touched at all.
        const qsizetype mapped = (c.offset + c.size + page - 1) / page * page;
        char* region = static_cast<char*>(mmap(nullptr, std::size_t(mapped + page), PROT_READ | PROT_WRITE,
                                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(region, MAP_FAILED);
        ASSERT_EQ(mprotect(region + mapped, std::size_t(page), PROT_NONE), 0);
        char* start = region + c.offset;
        prefaultPages(start, c.size);
        const qsizetype pages = (c.offset + c.size + page - 1) / page;
        EXPECT_EQ(residentPages(start, c.size, page), c.made ? pages : 0);
        munmap(region, std::size_t(mapped + page));
    }
}

TEST(HugePages, AreAskedForOnlyWhereTheKernelGivesThemWithoutCompactingFirst)
{
    const struct {
        const char* setting;
        bool asked;
    } cases[] = {
        {"always defer defer+madvise [madvise] never\n", false},
        {"[always] defer defer+madvise madvise never\n", false},
        {"always defer [defer+madvise] madvise never\n", false},
        {"always [defer] defer+madvise madvise never\n", true},
        {"always defer defer+madvise madvise [never]\n", true},
        {"", false},
        {"madvise", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hugePagesWithoutStalls(c.setting), c.asked) << c.setting;
    }
}

// libpng allocates a chunk's declared length before reading its body: a chunk before the image
// data that declares more than the file holds is damage, and the file goes to no decoder (nor is
// anything reserved for it); a file cut short in its image data still goes to the decoder.
TEST(BoundedPictureReader, APngWhoseChunkBeforeItsImageDataRunsPastItsEndGoesToNoDecoder)
{
    QImage square(4, 4, QImage::Format_ARGB32);
    square.fill(Qt::blue);
    const QByteArray whole = encoded(square, "png");
    const qsizetype afterHeader = 8 + 12 + 13;
    const auto withAfterHeader = [&](const QByteArray& inserted) { return whole.left(afterHeader) + inserted + whole.mid(afterHeader); };
    QByteArray textPastTheEnd("\x6c\x00\x00\x0ftEXtTitle\0fuzz", 18);  // declares 1.8 GB, holds 10 bytes
    QByteArray textToTheEnd = whole.left(afterHeader);
    appendChunk(textToTheEnd, "tEXt", QByteArray("Title\0last", 10));  // ends exactly where the file does
    const struct {
        const char* what;
        QByteArray bytes;
        bool fits;
    } cases[] = {
        {"a whole PNG", whole, true},
        {"a text chunk declaring 1.8 GB", withAfterHeader(textPastTheEnd), false},
        {"that chunk as the file's last", whole.left(afterHeader) + textPastTheEnd, false},
        {"a chunk ending with the file", textToTheEnd, true},
        {"cut short in its image data", whole.left(whole.indexOf("IDAT") + 10), true},
        {"cut short inside a chunk's head", whole.left(afterHeader + 5), true},
        {"not a PNG", QByteArray("GIF89a\x04\x00\x04\x00", 10), true},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QBuffer device;
        device.setData(c.bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        device.seek(3);
        EXPECT_EQ(pngHeadFits(device), c.fits);
        EXPECT_EQ(device.pos(), 3) << "the device's place is kept";

        BoundedPictureReader fromBytes(c.bytes);
        EXPECT_EQ(fromBytes.reader().device() != nullptr, c.fits);
        const QString path = dir.filePath(QStringLiteral("case.png"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        BoundedPictureReader fromFile(PictureFile{path});
        EXPECT_EQ(!fromFile.reader().fileName().isEmpty(), c.fits);
        if (!c.fits) {
            EXPECT_TRUE(fromBytes.read().isNull());
            EXPECT_TRUE(fromFile.read().isNull());
            EXPECT_FALSE(fromFile.refusedFrame()) << "damage, not a frame past the bounds";
        }
    }
    EXPECT_EQ(readPictureBytes(whole).pixelColor(3, 3), QColor(Qt::blue));
}

TEST(BoundedPictureReader, FrameBoundsAreInclusiveOfTheirLimits)
{
    EXPECT_TRUE(frameWithinBounds(QSize(kPictureMaxSide, 1)));
    EXPECT_FALSE(frameWithinBounds(QSize(1, kPictureMaxSide + 1)));
    EXPECT_TRUE(frameWithinBounds(QSize(16000, 8000)));   // 128 MP exactly
    EXPECT_FALSE(frameWithinBounds(QSize(16000, 8001)));
    EXPECT_EQ(frameTooLargeText(QSize(65535, 1279)),
              QStringLiteral("图片画面 65535×1279 过大：每边最多 32768 像素，面积最多 128 百万像素"));
}

}  // namespace
}  // namespace tolvane
