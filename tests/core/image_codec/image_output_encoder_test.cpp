/*
 * Encodes pictures through ImageOutputEncoder as JPEG, PNG, GIF and BMP and checks the bytes
 * against zlib, giflib, Qt's writer and raw header offsets, besides the project's own
 * decodeRaster. Helpers walk a PNG's chunks down to the joined zlib stream, so the tests can look
 * at row filters, the level mark and the stream's size. Some pictures are large so that their rows
 * are written by several threads. The last two tests turn to reading files and check the size
 * bound with files grown by resizing.
 */
#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/raster/raster_image.h"

#include "image_samples.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <gif_lib.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <optional>

namespace tolvane {
namespace {

using test::encodedAs;
using test::gradientImage;
using test::sample;

// Tells the format from the leading bytes alone, in the names FormatCase uses, so a test sees what
// was written and not what the extension claims.
QByteArray signatureOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG")) return "png";
    if (bytes.startsWith("\xFF\xD8")) return "jpeg";
    if (bytes.startsWith("GIF89a")) return "gif";
    if (bytes.startsWith("BM")) return "bmp";
    return "?";
}

// One row of the path table. Without an output the source's extension decides and the suffix goes
// into the name. With one, the output's extension decides alone: /p/a.png with /o.d/b becomes a
// JPEG at /o.d/b.jpg, as the dot in the folder name is no extension.
struct FormatCase {
    const char* source;
    std::optional<const char*> output;
    const char* format;
    const char* extension;
    const char* resolved;
};

TEST(ImageOutputEncoderTest, FormatAndPathFollowTheDecidingExtension)
{
    // The extension is reported in lower case, yet a requested path keeps its own spelling
    // (/out/IMG.JPG). An extension whose format isn't written, such as .webp or .tiff, is
    // replaced. A leading dot, as in .profile, belongs to the name.
    const FormatCase cases[] = {
        {"/p/x.JPEG", std::nullopt, "jpeg", ".jpeg", "/p/x_wm.jpeg"},
        {"/p/x.jpg", std::nullopt, "jpeg", ".jpg", "/p/x_wm.jpg"},
        {"/p/noext", std::nullopt, "jpeg", ".jpg", "/p/noext_wm.jpg"},
        {"/p/.profile", std::nullopt, "jpeg", ".jpg", "/p/.profile_wm.jpg"},
        {"/photos/a.WEBP", std::nullopt, "png", ".png", "/photos/a_wm.png"},
        {"/p/a.gif", std::nullopt, "gif", ".gif", "/p/a_wm.gif"},
        {"/p/a.bmp", std::nullopt, "bmp", ".bmp", "/p/a_wm.bmp"},
        {"/p/a.jpg", "/out/a.webp", "png", ".png", "/out/a.png"},
        {"/p/a.jpg", "/out/a.tiff", "jpeg", ".jpg", "/out/a.jpg"},
        {"/p/a.jpg", "/out/a.tif", "jpeg", ".jpg", "/out/a.jpg"},
        {"/p/a.jpg", "/out/IMG.JPG", "jpeg", ".jpg", "/out/IMG.JPG"},
        {"/p/a.jpg", "/out/a.PNG", "png", ".png", "/out/a.PNG"},
        {"/p/a.jpg", "/out/plain", "jpeg", ".jpg", "/out/plain.jpg"},
        {"/p/a.png", "/o.d/b", "jpeg", ".jpg", "/o.d/b.jpg"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + (c.output ? *c.output : "(none)"));
        const std::optional<QString> output =
            c.output ? std::optional<QString>(QString::fromLatin1(*c.output)) : std::nullopt;
        const EncodedImageOutput out = ImageOutputEncoder::encode(sample(), QString::fromLatin1(c.source), output, 90);
        EXPECT_EQ(signatureOf(out.bytes), QByteArray(c.format));
        EXPECT_EQ(out.extension, QString::fromLatin1(c.extension));
        EXPECT_EQ(out.resolvePath(QStringLiteral("_wm"), QString::fromLatin1(c.source), output),
                  QString::fromLatin1(c.resolved));
    }
}

TEST(ImageOutputEncoderTest, QualityMapsToThePngLevelAndIsClamped)
{
    // The level runs against quality: 100 gives 0 and 1 gives 9. Values outside 1 to 100 give the
    // level of the nearer end, so 0 and -7 give 9 and 250 gives 0.
    const std::pair<int, int> levels[] = {{90, 1}, {100, 0}, {50, 5}, {1, 9}, {0, 9}, {-7, 9}, {250, 0}, {45, 5}};
    for (const auto& [quality, level] : levels) {
        EXPECT_EQ(ImageOutputEncoder::pngLevelFor(quality), level) << quality;
    }
    EXPECT_EQ(ImageOutputEncoder::clampQuality(0), 1);
    EXPECT_EQ(ImageOutputEncoder::clampQuality(101), 100);
    // Out-of-range JPEG qualities behave as their clamped values.
    EXPECT_EQ(ImageOutputEncoder::encode(sample(), "a.jpg", std::nullopt, -5).bytes,
              ImageOutputEncoder::encode(sample(), "a.jpg", std::nullopt, 1).bytes);
    EXPECT_EQ(ImageOutputEncoder::encode(sample(), "a.jpg", std::nullopt, 500).bytes,
              ImageOutputEncoder::encode(sample(), "a.jpg", std::nullopt, 100).bytes);
}

// The filter byte of every row, read back by inflating the IDAT stream.
QList<int> pngRowFilters(const QByteArray& png, int* level = nullptr)
{
    QByteArray compressed;
    int width = 0, height = 0, bytesPerPixel = 0;
    // Starts past the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte CRC, so the data begins at + 8 and the next chunk lies 12 + length further on.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, length);
        if (type == "IHDR") {
            width = int(qFromBigEndian<quint32>(data.constData()));
            height = int(qFromBigEndian<quint32>(data.constData() + 4));
            // Byte 9 of IHDR is the colour type: 6 is RGBA, and anything else is taken as RGB.
            // Both count one byte a channel, so the helper fits 8-bit pictures only.
            bytesPerPixel = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            compressed += data;
        }
        at += 12 + length;
    }
    if (level) {
        *level = (uchar(compressed[1]) >> 6);  // zlib FLEVEL
    }
    // A row is one filter byte followed by its pixels. At 40 pixels of RGB that makes 121 bytes,
    // so row 2's filter stands at 242.
    QByteArray raw(qsizetype(height) * (width * bytesPerPixel + 1), '\0');
    uLongf size = uLongf(raw.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                         reinterpret_cast<const Bytef*>(compressed.constData()), uLong(compressed.size())), Z_OK);
    QList<int> filters;
    for (int y = 0; y < height; ++y) {
        filters.append(uchar(raw[qsizetype(y) * (width * bytesPerPixel + 1)]));
    }
    return filters;
}

TEST(ImageOutputEncoderTest, PngRowsArePaethFilteredAndDecodeToTheSamePixels)
{
    // A small picture goes through libpng's deflate; a large one is deflated in stripes on several
    // threads and must read back as one stream all the same (zlib checks its Adler-32).
    const struct {
        QSize size;
        int quality;
        // The two-bit mark in the zlib header, not the deflate level: quality 33 deflates at level
        // 6, which zlib marks 2, and quality 1 at level 9, marked 3.
        int level;
    } sizes[] = {{{40, 30}, 90, 0}, {{1400, 1000}, 33, 2}, {{1023, 1500}, 1, 3}};
    for (const auto& [size, quality, level] : sizes) {
        for (const bool alpha : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(alpha ? "RGBA" : "RGB").toStdString());
            const RasterImage picture = toRaster(gradientImage(size.width(), size.height(), alpha));
            const QByteArray png = ImageOutputEncoder::encode(picture, "a.png", std::nullopt, quality).bytes;
            int mark = -1;
            const QList<int> filters = pngRowFilters(png, &mark);
            EXPECT_EQ(mark, level);
            ASSERT_EQ(filters.size(), picture.height());
            // Filter type 4 is Paeth; the two counts agree only if every row uses it.
            EXPECT_EQ(filters.count(4), filters.size());
            const RasterImage back = decodeRaster(png);
            EXPECT_EQ(back.channels, alpha ? 4 : 3);
            EXPECT_EQ(back.pixels, picture.pixels);
        }
    }
    // The fastest level leaves zlib's "fastest" mark; level 9 the "maximum" one.
    int fast = -1, best = -1;
    pngRowFilters(ImageOutputEncoder::encode(sample(), "a.png", std::nullopt, 90).bytes, &fast);
    pngRowFilters(ImageOutputEncoder::encode(sample(), "a.png", std::nullopt, 1).bytes, &best);
    EXPECT_EQ(fast, 0);
    EXPECT_EQ(best, 3);
}

// The zlib stream of a PNG's IDAT chunks, joined.
QByteArray pngImageData(const QByteArray& png)
{
    QByteArray compressed;
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "IDAT") {
            // Chunk boundaries can fall anywhere in the zlib stream, so a chunk can't be inflated
            // by itself; the pieces are joined in file order first.
            compressed += png.mid(at + 8, length);
        }
        at += 12 + length;
    }
    return compressed;
}

// What zlib makes of the same filtered rows in one stream, with the strategy libpng picks for them.
qsizetype zlibStreamSize(const QByteArray& raw, int level)
{
    z_stream z{};
    // Positive window bits ask for the zlib wrapper, so the size includes header and Adler-32 just
    // as the IDAT stream's does.
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 8, Z_FILTERED), Z_OK);
    // deflateBound leaves room for the worst case, which lets a single Z_FINISH call reach
    // Z_STREAM_END.
    QByteArray out(qsizetype(deflateBound(&z, uLong(raw.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    const qsizetype size = qsizetype(z.total_out);
    deflateEnd(&z);
    return size;
}

// Photo-like rows: smooth waves, hard block edges and a little noise.
QImage noisyPhoto(int width, int height, bool withAlpha)
{
    QImage image(width, height, withAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int channels = withAlpha ? 4 : 3;
    quint32 seed = 7;
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top three bits are used because the low bits of such a generator repeat soon.
            // They give 0 to 7, so noise runs from -4 to 3; the fixed seed makes it the same on
            // every run.
            const int noise = int(seed >> 29) - 4;
            // A checkerboard of 250-pixel squares, worth 0 or 30: at x = 300, y = 100 the sum is 1
            // + 0, which gives 30.
            const int block = ((x / 250 + y / 250) % 2) * 30;
            const double wave = std::sin(x * 0.004) * std::cos(y * 0.003);
            uchar* p = row + channels * x;
            p[0] = uchar(std::clamp(int(120 + 90 * wave) + noise + block, 0, 255));
            p[1] = uchar(std::clamp(x * 200 / width + noise, 0, 255));
            p[2] = uchar(std::clamp(y * 220 / height + noise - block, 0, 255));
            if (withAlpha) {
                // Lies between 184 and 212, so no pixel is opaque and the alpha channel has noise
                // to compress as well.
                p[3] = uchar(std::clamp(200 + noise * 4, 0, 255));
            }
        }
    }
    return image;
}

TEST(ImageOutputEncoderTest, ALargePngIsNoLargerThanOneZlibStreamOfItsRowsAtItsLevel)
{
    // A large picture's rows are deflated in stripes on several threads; joined, they must read
    // back as the picture and take no more bytes than zlib would at the level asked for.
    const struct {
        int quality;
        int level;
    } levels[] = {{89, 1}, {33, 6}, {1, 9}};
    for (const bool alpha : {false, true}) {
        const RasterImage picture = toRaster(noisyPhoto(1500, 1200, alpha));
        for (const auto& [quality, level] : levels) {
            SCOPED_TRACE(QStringLiteral("level %1 %2").arg(level).arg(alpha ? "RGBA" : "RGB").toStdString());
            const QByteArray png = ImageOutputEncoder::encode(picture, "a.png", std::nullopt, quality).bytes;
            const QByteArray stream = pngImageData(png);
            // The added 1 is the filter byte: at 1500 pixels a row takes 4501 bytes as RGB and
            // 6001 as RGBA.
            const qsizetype rowBytes = qsizetype(picture.width()) * (alpha ? 4 : 3) + 1;
            QByteArray raw(rowBytes * picture.height(), '\0');
            uLongf size = uLongf(raw.size());
            ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                                 reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size())),
                      Z_OK);
            // uncompress also returns Z_OK for a stream that yields fewer bytes than the buffer
            // holds, so the length needs its own check.
            ASSERT_EQ(qsizetype(size), raw.size());
            // zlib is given the filtered rows taken out of our own stream, so the deflating alone
            // is compared and not the choice of filters.
            EXPECT_LE(stream.size(), zlibStreamSize(raw, level));
            EXPECT_EQ(decodeRaster(png).pixels, picture.pixels);
        }
    }
}

TEST(ImageOutputEncoderTest, ALargeBmpLaysOutItsRowsAsQtsWriterDoes)
{
    // A large picture's rows are written in bands on several threads: every row in its place,
    // bottom-up, blue first, each padded with zeros to four bytes.
    for (const int width : {1500, 1501, 1502, 1503}) {
        SCOPED_TRACE(width);
        const RasterImage picture = toRaster(noisyPhoto(width, 1000, false));
        const QByteArray ours = ImageOutputEncoder::encode(picture, "a.bmp", std::nullopt, 90).bytes;
        const QByteArray qts = encodedAs(picture.pixels.convertToFormat(QImage::Format_RGB32), "bmp");
        // The four bytes at offset 10 say where the pixels begin. The comparison starts there, so
        // the headers of the two writers may differ.
        const quint32 ourOffset = qFromLittleEndian<quint32>(ours.constData() + 10);
        const quint32 qtOffset = qFromLittleEndian<quint32>(qts.constData() + 10);
        ASSERT_EQ(ours.size() - ourOffset, qts.size() - qtOffset);
        EXPECT_TRUE(ours.mid(ourOffset) == qts.mid(qtOffset));
    }
    const RasterImage translucent = toRaster(noisyPhoto(1201, 1000, true));
    const QByteArray bmp = ImageOutputEncoder::encode(translucent, "a.bmp", std::nullopt, 90).bytes;
    EXPECT_EQ(decodeRaster(bmp).pixels, translucent.pixels);
}

TEST(ImageOutputEncoderTest, PaletteAndGreyInputsAreWrittenWithFullChannels)
{
    QImage grey = gradientImage(16, 16).convertToFormat(QImage::Format_Grayscale8);
    QImage palette = gradientImage(16, 16).convertToFormat(QImage::Format_Indexed8);
    // Both inputs hold one byte a pixel. Decoding has to widen them to three channels, and the BMP
    // must then be 24-bit rather than 8-bit with a colour table.
    for (const QImage& input : {grey, palette}) {
        const RasterImage decoded = decodeRaster(encodedAs(input, "png"));
        EXPECT_EQ(decoded.channels, 3);
        const QByteArray bmp = ImageOutputEncoder::encode(decoded, "a.bmp", std::nullopt, 90).bytes;
        EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24);  // bits per pixel
        EXPECT_EQ(decodeRaster(bmp).pixels, decoded.pixels);
    }
}

TEST(ImageOutputEncoderTest, BmpKeepsTheChannelCountAndIgnoresQuality)
{
    const RasterImage withAlpha = sample(true);
    const QByteArray bmp = ImageOutputEncoder::encode(withAlpha, "a.bmp", std::nullopt, 1).bytes;
    // 1 and 100 are the two ends of the quality range, so equal bytes show that quality plays no
    // part.
    EXPECT_EQ(bmp, ImageOutputEncoder::encode(withAlpha, "a.bmp", std::nullopt, 100).bytes);
    EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 32);
    const RasterImage back = decodeRaster(bmp);
    EXPECT_EQ(back.channels, 4);
    EXPECT_EQ(back.pixels, withAlpha.pixels);
}

// Read callback for giflib. It takes bytes off the front of the array in UserData, so the caller
// must hand over a copy it can lose. Near the end it returns fewer bytes than asked, down to 0,
// which giflib treats as a failed read.
int readFromBytes(GifFileType* gif, GifByteType* into, int length)
{
    auto* source = static_cast<QByteArray*>(gif->UserData);
    const int n = std::min<int>(length, int(source->size()));
    std::memcpy(into, source->constData(), size_t(n));
    source->remove(0, n);
    return n;
}

TEST(ImageOutputEncoderTest, GifReadsBackWithGiflibAsOneLoopingFrameCloseToTheSource)
{
    const RasterImage picture = toRaster(gradientImage(160, 120));
    const QByteArray gif = ImageOutputEncoder::encode(picture, "a.gif", std::nullopt, 1).bytes;
    EXPECT_EQ(gif, ImageOutputEncoder::encode(picture, "a.gif", std::nullopt, 100).bytes);

    QByteArray remaining = gif;
    int error = 0;
    GifFileType* file = DGifOpen(&remaining, readFromBytes, &error);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(DGifSlurp(file), GIF_OK);
    EXPECT_EQ(file->ImageCount, 1);
    EXPECT_EQ(file->SWidth, picture.width());
    EXPECT_EQ(file->SHeight, picture.height());
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(file, 0, &control), GIF_OK);
    // GIF counts delays in hundredths of a second, so this is 800 ms.
    EXPECT_EQ(control.DelayTime, 80);
    bool looping = false;
    const SavedImage& frame = file->SavedImages[0];
    // giflib saves the application block and its data as neighbours: the name is looked for at i
    // and the loop data read at i + 1, which the loop's bound keeps inside the array.
    for (int i = 0; i + 1 < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
            && std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
            const ExtensionBlock& data = frame.ExtensionBlocks[i + 1];
            // Byte 0 is the sub-block's id and the next two are the loop count, low byte first; a
            // count of 0 means looping forever.
            looping = data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
        }
    }
    EXPECT_TRUE(looping);
    // A frame's own colour map takes precedence over the screen's.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : file->SColorMap;
    ASSERT_NE(map, nullptr);
    // Dithering trades single pixels for the right colour on average: 8 × 8 blocks keep their
    // mean colour (the gradient's extremes lie outside the palette's hull, so on average).
    double worst = 0;
    double total = 0;
    int blocks = 0;
    // 160 and 120 are both multiples of 8, so no block runs past the edge. Another picture size
    // would have to keep that.
    for (int by = 0; by < picture.height(); by += 8) {
        for (int bx = 0; bx < picture.width(); bx += 8) {
            double sums[3] = {0, 0, 0};
            for (int y = by; y < by + 8; ++y) {
                for (int x = bx; x < bx + 8; ++x) {
                    const GifColorType c = map->Colors[frame.RasterBits[y * picture.width() + x]];
                    const QColor source = picture.pixels.pixelColor(x, y);
                    // The differences keep their sign, so a pixel too bright and one too dark
                    // cancel out and what remains is the block's shift in colour.
                    sums[0] += c.Red - source.red();
                    sums[1] += c.Green - source.green();
                    sums[2] += c.Blue - source.blue();
                }
            }
            for (double sum : sums) {
                worst = std::max(worst, std::abs(sum) / 64);
                total += std::abs(sum) / 64;
                // Counts each channel of a block: 20 × 15 blocks make 900, and the average below
                // is taken over those.
                ++blocks;
            }
        }
    }
    EXPECT_LT(total / blocks, 4.0);
    EXPECT_LT(worst, 32.0);
    DGifCloseFile(file, &error);
}

TEST(ImageOutputEncoderTest, AnimatedInputsGiveTheirFirstFrame)
{
    QImage red(8, 8, QImage::Format_RGB888);
    red.fill(Qt::red);
    QImage blue(8, 8, QImage::Format_RGB888);
    blue.fill(Qt::blue);
    // Red comes first and blue second, so taking the last frame or blending the two would miss the
    // limits below, which still leave room for palette colours that are slightly off.
    const QByteArray animated = writeGif({GifFrame{toRaster(red), 10}, GifFrame{toRaster(blue), 10}}, 0);
    const RasterImage decoded = decodeRaster(animated);
    const QColor first = decoded.pixels.pixelColor(3, 3);
    EXPECT_GT(first.red(), 200);
    EXPECT_LT(first.blue(), 60);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST(RasterFileReadTest, AReaderOnAPictureFileAboveTheBoundReadsNothing)
{
    // A WebP header and 600 MB behind it (sparse): Qt's WebP plug-in reads its whole file before
    // decoding, whatever the picture declares and whatever the allocation limit.
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small.webp"));
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(small, "WEBP"));
    const QString huge = dir.filePath(QStringLiteral("huge.webp"));
    // The big file starts as a copy of a readable WebP, so its header stays valid and a null image
    // comes from the size. The small file shows that the same picture does read.
    ASSERT_TRUE(QFile::copy(small, huge));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(kRasterFileBytesLimit + 1));
    file.close();

    BoundedPictureReader within(PictureFile{small});
    EXPECT_EQ(within.read().size(), QSize(32, 16));
    BoundedPictureReader above(PictureFile{huge});
    EXPECT_TRUE(above.read().isNull());
    // An empty file name shows that the inner reader was left without the file, so a direct call
    // on it has nothing to open.
    EXPECT_TRUE(above.reader().fileName().isEmpty());
}

TEST(RasterFileReadTest, APictureFileAboveTheBoundIsRefusedWithItsReasonBeforeReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("video.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kRasterFileBytesLimit + 1));  // sparse: no disk taken
    file.close();
    try {
        // The file is all zeros and no PNG at all, so a message about its size shows that size is
        // judged before content.
        decodeRasterFile(path);
        ADD_FAILURE() << "decoded a file above the bound";
    } catch (const RasterDecodeError& error) {
        // The text carries the bare file name, not the path. A file one byte past 512 MB is shown
        // as 513 MB, so the size is rounded up to whole megabytes.
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("video.png 文件过大（513 MB），最大支持 512 MB"));
    }
}

}  // namespace
}  // namespace tolvane
