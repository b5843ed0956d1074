// The GIF reader's own LZW decoder against giflib: frames of every code size, with the table
// started over many times, read to the same indices; a stream the decoder is not sure of is left
// to giflib and still read as giflib reads it.

#include "core/image_codec/encoding/gif_lzw.h"
#include "core/image_codec/encoding/gif_lzw_decode.h"
#include "core/image_codec/encoding/gif_reader.h"
#include "core/image_codec/encoding/gif_writer.h"

#include <QByteArray>
#include <QList>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

// Codes packed least significant bit first, each at its own width.
QByteArray packed(const std::vector<std::pair<int, int>>& codes)
{
    QByteArray out;
    quint32 bits = 0;
    int held = 0;
    for (const auto& [code, width] : codes) {
        bits |= quint32(code) << held;
        held += width;
        while (held >= 8) {
            out.append(char(bits & 0xFF));
            bits >>= 8;
            held -= 8;
        }
    }
    if (held > 0) {
        out.append(char(bits & 0xFF));
    }
    return out;
}

// Code size 2: clear is 4, end 5, the first made string 6; codes are 3 bits wide until the table
// reaches 8 entries.
const std::vector<std::pair<int, int>> kOnes = {{4, 3}, {1, 3}, {1, 3}, {6, 3}};

TEST(GifLzwDecodeTest, TakesOnlyAStreamEveryDecoderReadsAlike)
{
    std::vector<std::pair<int, int>> ended = kOnes;
    ended.push_back({5, 4});  // the table has 8 entries now: 4 bits
    std::vector<std::pair<int, int>> again = kOnes;
    again.insert(again.end(), {{4, 4}, {2, 3}, {5, 3}});  // a clear, and the codes narrow again
    const struct {
        const char* name;
        QByteArray data;
        qsizetype count;
        std::optional<QByteArray> indices;
    } cases[] = {
        {"a code used as it is made", packed(ended), 4, QByteArray("\1\1\1\1", 4)},
        {"no end code", packed(kOnes), 4, std::nullopt},
        {"the table begun anew", packed(again), 5, QByteArray("\1\1\1\1\2", 5)},
        {"more pixels than the frame", packed(ended), 3, std::nullopt},
        {"fewer pixels than the frame", packed(ended), 5, std::nullopt},
        {"a code not yet made", packed({{4, 3}, {1, 3}, {7, 3}, {5, 3}}), 2, std::nullopt},
        {"a table begun with a string", packed({{4, 3}, {6, 3}, {5, 3}}), 1, std::nullopt},
        {"nothing", QByteArray(), 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray out(c.count, '\x7F');
        const bool read = decodeGifLzw(reinterpret_cast<const uchar*>(c.data.constData()), c.data.size(), 2,
                                       reinterpret_cast<uchar*>(out.data()), c.count);
        EXPECT_EQ(read, c.indices.has_value());
        if (c.indices) {
            EXPECT_EQ(out, *c.indices);
        }
    }
}

// Every frame's indices as giflib's own reader gives them.
QList<QByteArray> giflibIndices(const QByteArray& bytes)
{
    struct Source {
        const QByteArray* bytes;
        qsizetype at = 0;
    } source{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, [](GifFileType* file, GifByteType* into, int length) {
        auto* from = static_cast<Source*>(file->UserData);
        const int n = int(std::min<qsizetype>(length, from->bytes->size() - from->at));
        std::memcpy(into, from->bytes->constData() + from->at, std::size_t(n));
        from->at += n;
        return n;
    }, &error);
    QList<QByteArray> frames;
    if (gif == nullptr) {
        return frames;
    }
    if (DGifSlurp(gif) == GIF_OK) {
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            frames.append(QByteArray(reinterpret_cast<const char*>(image.RasterBits),
                                     qsizetype(image.ImageDesc.Width) * image.ImageDesc.Height));
        }
    }
    DGifCloseFile(gif, &error);
    return frames;
}

IndexedGif noiseGif(int colours, QSize size)
{
    IndexedGif gif;
    gif.screen = size;
    for (int i = 0; i < colours; ++i) {
        gif.globalPalette.append(qRgb(i, 255 - i, i / 2));
    }
    GifIndexedFrame frame;
    frame.area = QRect(QPoint(0, 0), size);
    frame.indices.resize(qsizetype(size.width()) * size.height());
    quint32 seed = 3;
    for (qsizetype i = 0; i < frame.indices.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Runs and noise: long strings and a table that fills up and starts over.
        frame.indices[i] = char((i / 7 % 3 == 0 ? (seed >> 24) : i / 5) % colours);
    }
    gif.frames = {frame, frame};
    gif.frames[1].indices[0] = char(colours - 1);
    return gif;
}

TEST(GifLzwDecodeTest, ReadsWhatOurEncoderWritesAtEveryCodeSize)
{
    for (const int colours : {2, 5, 30, 256}) {
        SCOPED_TRACE(colours);
        const GifIndexedFrame frame = noiseGif(colours, QSize(700, 500)).frames.first();
        int codeSize = 2;
        while ((1 << codeSize) < colours) {
            ++codeSize;
        }
        const QByteArray blocks = gifLzwBlocks(reinterpret_cast<const uchar*>(frame.indices.constData()),
                                               frame.indices.size(), codeSize);
        QByteArray data;
        for (qsizetype at = 0; blocks[at] != 0; at += 1 + uchar(blocks[at])) {
            data.append(blocks.mid(at + 1, uchar(blocks[at])));
        }
        QByteArray out(frame.indices.size(), '\0');
        ASSERT_TRUE(decodeGifLzw(reinterpret_cast<const uchar*>(data.constData()), data.size(), codeSize,
                                 reinterpret_cast<uchar*>(out.data()), out.size()));
        EXPECT_TRUE(out == frame.indices);
    }
}

// A 2 × 2 GIF of four colours whose one frame's LZW data is `lzw`, in one sub-block.
QByteArray gifWithData(const QByteArray& lzw)
{
    QByteArray bytes("GIF89a\2\0\2\0\x81\0\0", 13);
    bytes.append(QByteArray("\0\0\0\x50\x50\x50\xA0\xA0\xA0\xFF\xFF\xFF", 12));
    bytes.append(QByteArray("\x2C\0\0\0\0\2\0\2\0\0\2", 11));
    bytes.append(char(lzw.size()));
    bytes.append(lzw);
    bytes.append(QByteArray("\0\x3B", 2));
    return bytes;
}

TEST(GifReaderTest, FramesReadAsGiflibReadsThem)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"two colours", writeIndexedGif(noiseGif(2, QSize(301, 211)))},
        {"thirty colours", writeIndexedGif(noiseGif(30, QSize(640, 480)))},
        {"256 colours", writeIndexedGif(noiseGif(256, QSize(700, 500)))},
        {"a frame without its end code", gifWithData(packed(kOnes))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QByteArray> expected = giflibIndices(c.bytes);
        ASSERT_FALSE(expected.isEmpty());
        const std::optional<IndexedGif> gif = readIndexedGif(c.bytes);
        ASSERT_TRUE(gif);
        ASSERT_EQ(gif->frames.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(gif->frames[i].indices == expected[i]) << "frame " << i;
        }
    }
}

}  // namespace
}  // namespace tolvane
