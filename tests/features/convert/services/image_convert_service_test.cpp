/*
 * Checks the local image conversion from source file to written file, and the TIFF writer beneath
 * it byte by byte. Small pictures and GIFs are built in memory, written into a temporary folder
 * and converted through the service, and the results are read back either as raw bytes at known
 * format offsets or through a decoder. The TIFF tests skip the service's decoding and call the
 * writer or writeEncoded with a raster. Tests that convert several times share one folder, so
 * output names already used there affect the later runs.
 */
#include "features/convert/data/image/image_convert_service.h"
#include "core/image_codec/encoding/gif_reader.h"
#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/encoding/jpeg_writer.h"
#include "core/image_codec/encoding/tiff_writer.h"
#include "core/image_codec/raster/exif_block.h"

#include "testing/coro/wait_for_task.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tolvane {
namespace {

using testing::waitForTask;

// A file that cannot be opened reads as empty, so the content checks fail without a separate
// error.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertion returns from this helper only; the calling test runs on with the failure recorded.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Left pixel red, right pixel blue. With alpha set only the red one is translucent, at 100, and
// blue stays opaque.
QImage redBlue(bool alpha = false)
{
    QImage image(2, 1, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    image.setPixelColor(0, 0, QColor(255, 0, 0, alpha ? 100 : 255));
    image.setPixelColor(1, 0, QColor(0, 0, 255));
    return image;
}

// PNG is lossless, so the pixels a test sets are exactly those the service decodes.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Reads at any offset, aligned or not, without a bounds check: assert the size of the bytes first.
quint32 u32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

TEST(TiffWriterTest, TwoPixelsMakeTheTabledFile)
{
    // Both rounds expect the same bytes, so the alpha of the first pixel must be dropped, not
    // blended into its red.
    for (const bool alpha : {false, true}) {
        const QByteArray tiff = writeTiff(toRaster(redBlue(alpha)));
        // 8 bytes of header, 2 for the entry count, 10 entries of 12, 4 for the next directory's
        // offset, 6 for the bit depths and 6 for the pixels make 146.
        ASSERT_EQ(tiff.size(), 146);
        // The length is given because the literal holds a zero byte, at which a plain C string
        // would end.
        EXPECT_EQ(tiff.left(4), QByteArray("II\x2A\0", 4));
        EXPECT_EQ(u32(tiff, 4), 8u);
        EXPECT_EQ(u16(tiff, 8), 10);
        // Each row is tag, type, count and value. Tag 258 has three values, too many for the
        // 4-byte field, so it holds their offset, 134; tag 273 points to the pixels at 140, and
        // tag 279 gives their length, 2 × 1 × 3 = 6.
        const quint32 expected[10][4] = {{256, 4, 1, 2},   {257, 4, 1, 1},   {258, 3, 3, 134}, {259, 3, 1, 1},
                                         {262, 3, 1, 2},   {273, 4, 1, 140}, {277, 3, 1, 3},   {278, 4, 1, 1},
                                         {279, 4, 1, 6},   {284, 3, 1, 1}};
        for (int i = 0; i < 10; ++i) {
            // Entries start after the header and the count. Entry 5, for example, begins at 70 and
            // its value sits at 78.
            const int at = 10 + 12 * i;
            EXPECT_EQ(u16(tiff, at), expected[i][0]);
            EXPECT_EQ(u16(tiff, at + 2), expected[i][1]);
            EXPECT_EQ(u32(tiff, at + 4), expected[i][2]);
            EXPECT_EQ(u32(tiff, at + 8), expected[i][3]);
        }
        // Zero ends the chain of directories: the file holds one picture.
        EXPECT_EQ(u32(tiff, 130), 0u);
        EXPECT_EQ(tiff.mid(134, 6), QByteArray("\x08\0\x08\0\x08\0", 6));
        EXPECT_EQ(tiff.mid(140), QByteArray("\xFF\0\0\0\0\xFF", 6));
        QImage decoded;
        EXPECT_TRUE(decoded.loadFromData(tiff, "TIFF"));
        EXPECT_EQ(decoded.pixelColor(1, 0), QColor(0, 0, 255));
    }
}

TEST(TiffWriterTest, ALargePictureIsItsHeaderThenEveryPixelsColours)
{
    // Large enough that its buffer asks for huge pages: the bytes are the same as they are
    // everywhere else, row by row from the top, red, green and blue.
    QImage picture(2400, 1300, QImage::Format_RGBA8888);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            // The casts wrap at 256. At x = 300, y = 5 the pixel is 44, 5, 41 with alpha 49, so a
            // shifted row or swapped channels would show.
            row[4 * x] = uchar(x);
            row[4 * x + 1] = uchar(y);
            row[4 * x + 2] = uchar(x ^ y);
            row[4 * x + 3] = uchar(x + y);
        }
    }
    const QByteArray tiff = writeTiff(toRaster(picture));
    // 2400 × 1300 × 3 is 9,360,000 bytes of colour behind the 140 of header.
    ASSERT_EQ(tiff.size(), 140 + 2400 * 1300 * 3);
    // Entry 8 is the strip length, so the whole picture is one strip.
    EXPECT_EQ(u32(tiff, 10 + 12 * 8 + 8), 2400u * 1300u * 3u);
    QByteArray pixels;
    pixels.reserve(2400 * 1300 * 3);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Three of every four source bytes are taken, which leaves the alpha out.
            pixels.append(reinterpret_cast<const char*>(picture.constScanLine(y)) + 4 * x, 3);
        }
    }
    EXPECT_TRUE(tiff.mid(140) == pixels);
}

// Pixel (x, y) is red x, green y, blue x ^ y and alpha x + y, each modulo 256.
QImage patterned(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = uchar(x);
            row[4 * x + 1] = uchar(y);
            row[4 * x + 2] = uchar(x ^ y);
            row[4 * x + 3] = uchar(x + y);
        }
    }
    return picture;
}

// The TIFF is written to its file a band of rows at a time: every row once, in order, whether the
// rows make whole bands, a short last band, or each row is a band of its own; and no band is held
// beyond its rows or the bound.
TEST(TiffWriterTest, AFileWrittenInPiecesHoldsEveryRowOnceInOrder)
{
    // Rows of 3, 9, 3000 and 2,400,000 bytes, to meet the different ways of cutting bands.
    const QSize sizes[] = {{1, 1}, {3, 5}, {1000, 1500}, {800000, 2}};
    QTemporaryDir dir;
    for (const QSize& size : sizes) {
        const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
        const QImage picture = patterned(size.width(), size.height());
        DecodedImage decoded;
        decoded.frames.append({toRaster(picture), 0});
        const QString target = dir.filePath(QString::fromStdString(name) + QStringLiteral(".tiff"));
        // Called directly, so neither decoding nor the search for a free name comes into play and
        // the target must come back unchanged.
        const WrittenImage written = ImageConvertService::writeEncoded(decoded, false, 85, ImageOutputFormat::tiff, target);
        ASSERT_EQ(written.path, target) << name;
        const QByteArray tiff = readAll(target);
        const qsizetype rowBytes = qsizetype(size.width()) * 3;
        // Asserted before the reads below, which do not check their offsets.
        ASSERT_EQ(tiff.size(), 140 + rowBytes * size.height()) << name;
        EXPECT_EQ(written.bytes, tiff.size()) << name;
        EXPECT_EQ(u32(tiff, 10 + 8), quint32(size.width())) << name;
        EXPECT_EQ(u32(tiff, 10 + 12 + 8), quint32(size.height())) << name;
        EXPECT_EQ(u32(tiff, 10 + 12 * 8 + 8), quint32(rowBytes * size.height())) << name;
        QByteArray pixels;
        pixels.reserve(rowBytes * size.height());
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                pixels.append(reinterpret_cast<const char*>(picture.constScanLine(y)) + 4 * x, 3);
            }
        }
        EXPECT_TRUE(tiff.mid(140) == pixels) << name;

        std::vector<qsizetype> pieces;
        // The view does not own its bytes, so only its size is kept.
        writeTiffPieces(toRaster(picture), [&pieces](QByteArrayView piece) { pieces.push_back(piece.size()); });
        ASSERT_FALSE(pieces.empty()) << name;
        // The header travels alone as the first piece; the loop over the bands therefore starts at
        // 1.
        EXPECT_EQ(pieces.front(), 140) << name;
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            // A remainder would mean a row split between two pieces.
            EXPECT_EQ(pieces[i] % rowBytes, 0) << name << " piece " << i;
            // A row longer than the bound still goes out whole, hence the larger of the two as the
            // limit.
            EXPECT_LE(pieces[i], std::max(kTiffPieceBytes, rowBytes)) << name << " piece " << i;
        }
    }
}

class ImageConvertServiceTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Takes the arguments in another order than the service: here the format comes third and
    // lossless and quality may be left out.
    ImageConvertResult convert(const QString& input, const QString& output, ImageOutputFormat format,
                               bool lossless = false, int quality = 85)
    {
        return waitForTask(ImageConvertService::instance().convert(input, lossless, output, quality, format));
    }

    QTemporaryDir dir_;
};

TEST_F(ImageConvertServiceTest, WritesEveryFormatByContentWithItsExtension)
{
    writeAll(path("in.jpg"), pngOf(redBlue(true)));  // a PNG misnamed .jpg converts by content
    struct Case {
        ImageOutputFormat format;
        const char* output;
        const char* written;
        const char* signature;
    };
    // The second name is the one asked for, the third the one expected on disk. An upper-case PNG
    // is kept, jpeg and tif are replaced by jpg and tiff, and a name without an extension gains
    // one.
    const Case cases[] = {
        {ImageOutputFormat::png, "a.PNG", "a.PNG", "\x89PNG"},
        {ImageOutputFormat::jpg, "b.jpeg", "b.jpg", "\xFF\xD8\xFF"},
        {ImageOutputFormat::bmp, "c", "c.bmp", "BM"},
        {ImageOutputFormat::gif, "d.gif", "d.gif", "GIF89a"},
        {ImageOutputFormat::tiff, "e.tif", "e.tiff", "II*"},
    };
    for (const Case& c : cases) {
        const ImageConvertResult result = convert(path("in.jpg"), path(c.output), c.format);
        ASSERT_TRUE(result.success) << c.output << " " << result.errorMessage.value_or("").toStdString();
        EXPECT_EQ(result.outputPath, path(c.written));
        const QByteArray written = readAll(path(c.written));
        // The signature is compared up to its terminating zero, so the TIFF check covers II and
        // the 0x2A that reads as an asterisk.
        EXPECT_TRUE(written.startsWith(c.signature)) << c.output;
        EXPECT_EQ(result.convertedSize, written.size());
        EXPECT_EQ(result.originalSize, QFileInfo(path("in.jpg")).size());
    }
    // PNG and BMP keep the alpha channel.
    EXPECT_EQ(QImage(path("a.PNG")).pixelColor(0, 0).alpha(), 100);
    EXPECT_EQ(QImage(path("c.bmp")).pixelColor(0, 0).alpha(), 100);
}

TEST_F(ImageConvertServiceTest, FailuresLeaveNoFile)
{
    // The name ends in .png, so the refusal can only come from the content.
    writeAll(path("text.png"), "plain words, no picture");
    EXPECT_EQ(convert(path("text.png"), path("o.png"), ImageOutputFormat::png).errorMessage,
              QStringLiteral("无法解析图片文件"));
    EXPECT_EQ(convert(path("none.png"), path("o.png"), ImageOutputFormat::png).errorMessage,
              QStringLiteral("输入文件不存在"));
    // Both failed runs aimed at o.png, so one check covers them.
    EXPECT_FALSE(QFile::exists(path("o.png")));
}

TEST_F(ImageConvertServiceTest, TakenNamesGetANumberAndLosslessRaisesTheSettings)
{
    writeAll(path("in.png"), pngOf(redBlue()));
    writeAll(path("out.png"), "taken");
    const ImageConvertResult first = convert(path("in.png"), path("out.png"), ImageOutputFormat::png, true);
    EXPECT_EQ(first.outputPath, path("out_1.png"));
    EXPECT_EQ(readAll(path("out.png")), QByteArray("taken"));
    const ImageConvertResult second = convert(path("in.png"), path("out.png"), ImageOutputFormat::png);
    // The first run left out_1.png on disk, so the second moves on to the next number.
    EXPECT_EQ(second.outputPath, path("out_2.png"));

    // Quality is ignored with lossless set: the file equals one written at 100.
    QImage big(64, 64, QImage::Format_RGB888);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // A busy pattern, so that the JPEG quality has a visible effect on the size. Pixel
            // (10, 10) is 114, 18, 100.
            big.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
        }
    }
    writeAll(path("big.png"), pngOf(big));
    const auto lossless = convert(path("big.png"), path("q.jpg"), ImageOutputFormat::jpg, true, 20);
    const auto hundred = convert(path("big.png"), path("h.jpg"), ImageOutputFormat::jpg, false, 100);
    const auto twenty = convert(path("big.png"), path("t.jpg"), ImageOutputFormat::jpg, false, 20);
    EXPECT_EQ(readAll(*lossless.outputPath), readAll(*hundred.outputPath));
    // Shows that quality matters for this picture; otherwise the equality above would prove
    // nothing about lossless.
    EXPECT_LT(*twenty.convertedSize, *hundred.convertedSize);
}

TEST_F(ImageConvertServiceTest, JpegKeepsExifAndIccAtFullChroma)
{
    // A little-endian TIFF block with one entry: orientation 6 (turned on decoding, stored as 1).
    QByteArray exif("II\x2A\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 26);
    const QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    // Both blocks go in through the project's own JPEG writer, so the source carries exactly these
    // bytes.
    writeAll(path("in.jpg"), writeJpeg(toRaster(redBlue()), 95, {exif, icc}));
    const ImageConvertResult result = convert(path("in.jpg"), path("out.jpg"), ImageOutputFormat::jpg);
    ASSERT_TRUE(result.success);
    const QByteArray written = readAll(*result.outputPath);
    QByteArray upright = exif;
    // The entry starts at 10, after 8 bytes of header and 2 of count, and its value lies 8 further
    // on, at 18. All other bytes must survive unchanged.
    upright[18] = 1;
    EXPECT_EQ(exifBlockOf(written), upright);
    const qsizetype app2 = written.indexOf("ICC_PROFILE");
    ASSERT_GT(app2, 0);
    // The profile follows 14 bytes after the start of the name: 11 letters, a zero, the chunk
    // number and the chunk count.
    EXPECT_EQ(written.mid(app2 + 14, icc.size()), icc);
    // 4:4:4: the SOF0 marker gives every component the sampling factors 1×1.
    const qsizetype sof = written.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    for (int c = 0; c < 3; ++c) {
        // Marker, length, precision, height, width and component count take 10 bytes. Each
        // component then has 3, with its sampling factors in the second: offsets 11, 14 and 17.
        EXPECT_EQ(uchar(written[sof + 11 + 3 * c]), 0x11);
    }
}

// Three full-screen frames that differ in palette, delay and transparency, so frames swapped or
// merged on the way are noticed. The palettes hold 2, 4 and 2 colours, sizes a GIF colour table
// can have.
IndexedGif threeFrameGif()
{
    IndexedGif gif;
    gif.screen = QSize(4, 2);
    gif.loopCount = 3;
    const QList<QList<QRgb>> palettes = {{qRgb(255, 0, 0), qRgb(0, 0, 0)},
                                         {qRgb(0, 255, 0), qRgb(9, 9, 9), qRgb(1, 2, 3), qRgb(4, 5, 6)},
                                         {qRgb(0, 0, 255), qRgb(200, 200, 200)}};
    for (int i = 0; i < 3; ++i) {
        GifIndexedFrame frame;
        frame.palette = palettes[i];
        frame.area = QRect(0, 0, 4, 2);
        // Two rows of four, 0101 over 1010. Only indices 0 and 1 occur, which fit each of the
        // palettes.
        frame.indices = QByteArray("\0\1\0\1\1\0\1\0", 8);
        frame.delayCs = 10 * (i + 1);
        // The last frame alone has a transparent colour, its second.
        frame.transparentIndex = i == 2 ? 1 : -1;
        gif.frames.append(frame);
    }
    return gif;
}

TEST_F(ImageConvertServiceTest, GifKeepsPalettesFramesDelaysAndLoop)
{
    writeAll(path("anim.gif"), writeIndexedGif(threeFrameGif()));
    const ImageConvertResult result = convert(path("anim.gif"), path("copy.gif"), ImageOutputFormat::gif);
    ASSERT_TRUE(result.success);
    const auto copy = readIndexedGif(readAll(*result.outputPath));
    ASSERT_TRUE(copy);
    const IndexedGif source = threeFrameGif();
    EXPECT_EQ(copy->loopCount, 3);
    ASSERT_EQ(copy->frames.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Only the source's own entries are compared, so a longer table with padding would pass.
        EXPECT_EQ(copy->frames[i].palette.mid(0, source.frames[i].palette.size()), source.frames[i].palette);
        // Equal indices show that the pixels were not matched to a new palette.
        EXPECT_EQ(copy->frames[i].indices, source.frames[i].indices);
        EXPECT_EQ(copy->frames[i].delayCs, source.frames[i].delayCs);
        EXPECT_EQ(copy->frames[i].transparentIndex, source.frames[i].transparentIndex);
    }
}

TEST_F(ImageConvertServiceTest, AnimatedSourceBecomesAnimatedPngAndStillsTakeTheFirstFrame)
{
    writeAll(path("anim.gif"), writeIndexedGif(threeFrameGif()));
    const ImageConvertResult png = convert(path("anim.gif"), path("anim.png"), ImageOutputFormat::png);
    ASSERT_TRUE(png.success);
    const QByteArray bytes = readAll(*png.outputPath);
    const qsizetype actl = bytes.indexOf("acTL");
    ASSERT_GT(actl, 0);
    // The chunk's data begins after the 4 letters of its type: first the frame count, then at 8
    // the number of plays, both big-endian.
    EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + actl + 4), 3u);
    // The GIF repeats three times after its first play: four plays.
    EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + actl + 8), 4u);
    EXPECT_EQ(bytes.count("fcTL"), 3);
    // Each frame has a control chunk, but the first keeps its pixels in the ordinary IDAT, which
    // leaves two for fdAT.
    EXPECT_EQ(bytes.count("fdAT"), 2);
    QImage first;
    ASSERT_TRUE(first.loadFromData(bytes, "PNG"));
    EXPECT_EQ(first.pixelColor(0, 0), QColor(255, 0, 0));

    const ImageConvertResult bmp = convert(path("anim.gif"), path("still.bmp"), ImageOutputFormat::bmp);
    ASSERT_TRUE(bmp.success);
    // This pixel has index 1, black in the first palette but 9, 9, 9 in the second, so it tells
    // the first frame from the next.
    EXPECT_EQ(QImage(*bmp.outputPath).pixelColor(1, 0), QColor(0, 0, 0));
}

TEST_F(ImageConvertServiceTest, AnAnimationPastTheFrameLimitIsRefusedWithTheLimitNotCutShort)
{
    // Builds frames of a single pixel, which keeps even ten thousand of them small.
    const auto gifOf = [](int frames) {
        IndexedGif gif;
        gif.screen = QSize(1, 1);
        for (int i = 0; i < frames; ++i) {
            GifIndexedFrame frame;
            frame.palette = {qRgb(i % 256, 0, 0), qRgb(0, 0, 0)};
            frame.area = QRect(0, 0, 1, 1);
            frame.indices = QByteArray(1, '\0');
            frame.delayCs = 2;
            gif.frames.append(frame);
        }
        return writeIndexedGif(gif);
    };
    // Exactly at the limit and one past it: 10,000 frames are kept and 10,001 refused.
    writeAll(path("whole.gif"), gifOf(10'000));
    writeAll(path("long.gif"), gifOf(10'001));
    for (const ImageOutputFormat format : {ImageOutputFormat::gif, ImageOutputFormat::png}) {
        // The name has no extension, so each format adds its own and the two rounds do not compete
        // for one file.
        const ImageConvertResult kept = convert(path("whole.gif"), path("whole_out"), format);
        EXPECT_TRUE(kept.success) << int(format);
        const ImageConvertResult refused = convert(path("long.gif"), path("long_out"), format);
        EXPECT_FALSE(refused.success) << int(format);
        EXPECT_FALSE(refused.outputPath) << int(format);
        // Asserted because the next line dereferences the message.
        ASSERT_TRUE(refused.errorMessage) << int(format);
        EXPECT_NE(refused.errorMessage->indexOf(QStringLiteral("10000")), -1) << refused.errorMessage->toStdString();
    }
    // A still output takes the first frame only, whatever the length.
    EXPECT_TRUE(convert(path("long.gif"), path("first.png"), ImageOutputFormat::jpg).success);
}

}  // namespace
}  // namespace tolvane
