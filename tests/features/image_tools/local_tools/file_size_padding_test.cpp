/*
 * The tests grow small encoded pictures to a wanted size with ImageFileSizePadding and check the
 * result byte by byte as well as by decoding it. Inputs come from busyImage and encodedAs, and the
 * expected sizes are stated relative to the input's own size. bitwiseCrc32 and be32 let the PNG
 * test work out a chunk's checksum and length without the code under test.
 */
#include "features/image_tools/local_tools/transform/image_file_size_padding.h"

#include "local_samples.h"

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::busyImage;
using test::decoded;
using test::encodedAs;

// CRC-32 in its reflected form, one bit at a time. The term 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is applied without a branch.
quint32 bitwiseCrc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

quint32 be32(const QByteArray& b, qsizetype at)
{
    return (quint32(uchar(b[at])) << 24) | (quint32(uchar(b[at + 1])) << 16) | (quint32(uchar(b[at + 2])) << 8)
        | quint32(uchar(b[at + 3]));
}

TEST(ImageFileSizePaddingTest, SmallestPaddingPerFormatKeepsTheFileDecodable)
{
    const QImage picture = busyImage(16, 12);
    struct Case {
        const char* extension;
        const char* format;
        qint64 smallest;
    };
    // Without their framing the JPEG, PNG and BMP sizes agree: 29 less a 4-byte segment header, 37
    // less 12 bytes of chunk framing, and 25 with none, leave 25 bytes each.
    for (const Case& c : {Case{".jpg", "jpeg", 29}, Case{".png", "png", 37}, Case{".gif", "gif", 29},
                          Case{".bmp", "bmp", 25}}) {
        const QByteArray input = encodedAs(picture, c.format);
        ASSERT_FALSE(input.isEmpty()) << c.format;
        EXPECT_EQ(ImageFileSizePadding::minimumAddedBytes(c.extension), c.smallest) << c.extension;
        const QByteArray padded = ImageFileSizePadding::pad(input, c.extension, input.size() + 1);
        EXPECT_EQ(padded.size(), input.size() + c.smallest) << c.extension;
        EXPECT_TRUE(padded.contains(ImageFileSizePadding::marker())) << c.extension;
        EXPECT_EQ(decoded(padded).size(), picture.size()) << c.extension;
        // An input already large enough stays as it is, whatever the extension.
        EXPECT_EQ(ImageFileSizePadding::pad(input, ".webp", input.size()), input);
    }
    EXPECT_THROW(ImageFileSizePadding::minimumAddedBytes(".webp"), UnsupportedOperationError);
    EXPECT_THROW(ImageFileSizePadding::pad("x", ".webp", 10), UnsupportedOperationError);
}

TEST(ImageFileSizePaddingTest, PaddingLandsExactlyOnLargerMinimums)
{
    const QImage picture = busyImage(16, 12);
    for (const char* extension : {".jpg", ".png", ".bmp"}) {
        const QByteArray input = encodedAs(picture, QByteArray(extension + 1) == "jpg" ? "jpeg" : extension + 1);
        const QByteArray padded = ImageFileSizePadding::pad(input, extension, input.size() + 70000);
        EXPECT_EQ(padded.size(), input.size() + 70000) << extension;
        EXPECT_EQ(decoded(padded).size(), picture.size()) << extension;
    }
    // A GIF can overshoot by one byte when the sub-block length bytes step up.
    const QByteArray gif = encodedAs(picture, "gif");
    // A sub-block holds at most 255 bytes. With two lead bytes and a terminator, 255 payload bytes
    // take 259 in all and 256 take 261, so 260 cannot be met and 261 is the nearest.
    for (qint64 extra : {100, 258, 259, 260, 5000}) {
        const qint64 grown = ImageFileSizePadding::pad(gif, ".gif", gif.size() + extra).size() - gif.size();
        EXPECT_GE(grown, extra);
        EXPECT_LE(grown, extra + 1);
    }
}

TEST(ImageFileSizePaddingTest, JpegSegmentsNeverLeaveAPieceBelowFourBytes)
{
    const QByteArray input = encodedAs(busyImage(8, 8), "jpeg");
    // A segment can take 65537 bytes with its marker, which would leave 2 of the 65539, too few
    // for the marker and length of another. The first is therefore cut to 65535 and the second
    // gets 4.
    const QByteArray padded = ImageFileSizePadding::pad(input, ".jpg", input.size() + 65539);
    ASSERT_EQ(padded.size(), input.size() + 65539);
    EXPECT_EQ(uchar(padded[2]), 0xFF);
    EXPECT_EQ(uchar(padded[3]), 0xEF);
    EXPECT_EQ((uchar(padded[4]) << 8) | uchar(padded[5]), 65533);  // a 65535-byte segment
    const qsizetype second = 2 + 65535;
    EXPECT_EQ(uchar(padded[second + 1]), 0xEF);
    EXPECT_EQ((uchar(padded[second + 2]) << 8) | uchar(padded[second + 3]), 2);  // then 4 bytes
    EXPECT_EQ(decoded(padded).size(), QSize(8, 8));
}

TEST(ImageFileSizePaddingTest, PngChunkSitsBeforeIendWithItsCrcAndBmpSizeFieldFollows)
{
    const QByteArray png = encodedAs(busyImage(8, 8, true), "png");
    const QByteArray padded = ImageFileSizePadding::pad(png, ".png", png.size() + 100);
    const qsizetype chunk = png.size() - 12;  // where IEND was
    EXPECT_EQ(padded.mid(chunk + 4, 4), QByteArray("bvPd"));
    const quint32 length = be32(padded, chunk);
    // 100 added bytes less 4 each for length, type and CRC leave 88.
    EXPECT_EQ(length, 88u);
    // The CRC covers the type and the data but not the length field, hence the start at chunk + 4
    // and the 4 + length bytes.
    EXPECT_EQ(be32(padded, chunk + 8 + length), bitwiseCrc32(padded.mid(chunk + 4, 4 + length)));
    EXPECT_EQ(padded.right(12), png.right(12));  // IEND stays last

    const QByteArray bmp = encodedAs(busyImage(8, 8), "bmp");
    const QByteArray grown = ImageFileSizePadding::pad(bmp, ".BMP", bmp.size() + 40);
    // The size field is little-endian at offset 2; its lower three bytes are enough for files
    // below 16 MB.
    EXPECT_EQ(quint32(uchar(grown[2])) | (quint32(uchar(grown[3])) << 8) | (quint32(uchar(grown[4])) << 16),
              quint32(grown.size()));
}

TEST(ImageFileSizePaddingTest, RefusesFilesOfAnotherKind)
{
    QByteArray noIend = encodedAs(busyImage(8, 8), "png");
    noIend.chop(12);
    try {
        ImageFileSizePadding::pad(noIend, ".png", noIend.size() + 50);
        ADD_FAILURE();
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("PNG 文件缺少 IEND 块"));
    }
    // Each target of 100 exceeds its input, so the format check is reached: no GIF trailer byte,
    // no JPEG start marker, and a BMP too short for its size field.
    EXPECT_THROW(ImageFileSizePadding::pad("GIF89a-no-trailer", ".gif", 100), FormatError);
    EXPECT_THROW(ImageFileSizePadding::pad("\xFF\xD9", ".jpeg", 100), FormatError);
    EXPECT_THROW(ImageFileSizePadding::pad("BM", ".bmp", 100), FormatError);
}

}  // namespace
}  // namespace tolvane
