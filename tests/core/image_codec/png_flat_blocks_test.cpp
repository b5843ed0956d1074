/*
 * Holds the flat-block deflate writer to two promises: its output decodes to exactly the picture
 * given, and on code-like pictures it is no larger than the zlib-based writer's. Pictures are
 * built from fixed seeds, so a failure repeats. Each stream is inflated by zlib and compared with
 * rows filtered here byte by byte, then the whole PNG goes through Qt's reader.
 */
#include "core/image_codec/encoding/png_flat_blocks.h"
#include "core/image_codec/encoding/png_writer.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

namespace tolvane {
namespace {

// The rows as a PNG holds them Up-filtered, written out plainly.
QByteArray plainlyUpFiltered(const QImage& rgba)
{
    QByteArray rows;
    const int rowBytes = rgba.width() * 4;
    for (int y = 0; y < rgba.height(); ++y) {
        rows.append(char(2));
        for (int i = 0; i < rowBytes; ++i) {
            // The first row has nothing above it, so it is filtered against zeros. The cast keeps
            // the difference modulo 256, as PNG filtering needs: 10 under 250 gives -240, stored
            // as 16.
            rows.append(char(rgba.constScanLine(y)[i] - (y > 0 ? rgba.constScanLine(y - 1)[i] : 0)));
        }
    }
    return rows;
}

// What zlib makes of a stream, its check sum checked; empty when it refuses the stream.
QByteArray inflated(const QByteArray& stream, qsizetype expectedSize)
{
    // The spare byte lets a stream one byte too long inflate and show its wrong size; a longer one
    // overflows the buffer and comes back empty.
    QByteArray out(expectedSize + 1, '\0');
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(stream.constData()),
                   uLong(stream.size())) != Z_OK) {
        return {};
    }
    out.truncate(qsizetype(size));
    return out;
}

// Modules of `module` pixels in two colours, on a margin of the light one.
QImage codeLike(int side, int module, quint32 seed)
{
    QImage picture(side, side, QImage::Format_RGBA8888);
    picture.fill(QColor(255, 249, 196));
    QRandomGenerator random(seed);
    // Only whole modules are drawn. With side 300 and module 7, 37 fit between 20 and 279, leaving
    // the far margin one pixel wider.
    for (int y = 20; y + module <= side - 20; y += module) {
        for (int x = 20; x + module <= side - 20; x += module) {
            if (random.bounded(2) == 0) {
                for (int dy = 0; dy < module; ++dy) {
                    for (int dx = 0; dx < module; ++dx) {
                        picture.setPixelColor(x + dx, y + dy, QColor(0, 0, 128));
                    }
                }
            }
        }
    }
    return picture;
}

QImage noise(int width, int height, quint32 seed, int levels)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        uchar* row = picture.scanLine(y);
        for (int i = 0; i < width * 4; ++i) {
            // Levels are spread over the byte range: 2 gives 0 or 255, 3 gives 0, 127 or 254.
            // Alpha is random too, and max keeps a single level from dividing by zero.
            row[i] = uchar(random.bounded(levels) * (255 / std::max(1, levels - 1)));
        }
    }
    return picture;
}

TEST(PngFlatBlocksTest, TheStreamInflatesToTheUpFilteredRowsWithItsCheckSum)
{
    QImage flat(64, 40, QImage::Format_RGBA8888);
    flat.fill(QColor(10, 20, 30, 40));
    // A row 8200 pixels wide takes 8200 * 4 + 1 = 32801 bytes with its filter byte, just over
    // deflate's 32768-byte window.
    const struct {
        const char* name;
        QImage picture;
    } cases[] = {
        {"one pixel", noise(1, 1, 1, 256)},
        {"one row", noise(7, 1, 2, 256)},
        {"a code", codeLike(300, 7, 3)},
        {"a code of one-pixel modules", codeLike(97, 1, 4)},
        {"one colour", flat},
        // Literals and short runs everywhere, and rows further apart than deflate's window.
        {"noise", noise(61, 33, 5, 256)},
        {"few levels", noise(50, 50, 6, 2)},
        {"rows beyond the window", noise(8200, 3, 7, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray rows = plainlyUpFiltered(c.picture);
        const QByteArray stream = deflateFlatBlockRows(c.picture);
        EXPECT_EQ(inflated(stream, rows.size()), rows);

        RasterImage raster;
        raster.pixels = c.picture;
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(writeFlatBlocksPng(raster), "PNG"));
        // The reader may choose another pixel format, so the picture is converted back before
        // comparing.
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGBA8888), c.picture);
    }
}

TEST(PngFlatBlocksTest, ACodeComesOutNoLargerThanZlibsFastestLevelMakesIt)
{
    for (const int module : {3, 7, 12}) {
        RasterImage raster;
        raster.pixels = codeLike(300, module, quint32(module));
        // Whole files are compared, and an equal size passes.
        const qsizetype ours = writeFlatBlocksPng(raster).size();
        const qsizetype zlibs = writeUpFilteredPng(raster, 1).size();
        EXPECT_LE(ours, zlibs) << module;
    }
}

}  // namespace
}  // namespace tolvane
