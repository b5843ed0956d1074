/*
 * Checks the two building blocks of PNG writing against known answers: the framing of a chunk and
 * the Paeth prediction of a byte from its neighbours.
 */
#include "core/image_codec/encoding/png_chunks.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(PngChunks, AChunkIsItsLengthTypeDataAndTheCrcOfTypeAndData)
{
    // IEND and a one-byte sRGB chunk as every PNG writer writes them (CRCs from the format's tables).
    const struct {
        const char* type;
        QByteArray data;
        QByteArray written;
    } cases[] = {
        {"IEND", {}, QByteArray::fromHex("0000000049454e44ae426082")},
        {"sRGB", QByteArray(1, '\0'), QByteArray::fromHex("0000000173524742" "00" "aece1ce9")},
    };
    // The buffer starts with an x, so a chunk that replaced earlier output instead of following it
    // would fail.
    for (const auto& one : cases) {
        QByteArray out("x");
        appendPngChunk(out, one.type, one.data);
        EXPECT_EQ(out, QByteArray("x") + one.written) << one.type;
    }
}

TEST(PngChunks, ThePaethPredictorTakesTheNearestNeighbourTiesLeftThenAbove)
{
    // For 100, 150, 120 the estimate is 100 + 150 - 120 = 130; above-left is nearest, 10 away, so
    // 120 is predicted.
    const struct {
        int left, above, aboveLeft, predicted;
    } cases[] = {{10, 20, 10, 20}, {20, 10, 10, 20}, {10, 10, 10, 10}, {0, 255, 255, 0}, {255, 0, 255, 0},
                 {100, 150, 120, 120}, {50, 50, 0, 50}, {30, 200, 100, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(paethPredictor(c.left, c.above, c.aboveLeft), c.predicted) << c.left << ' ' << c.above << ' ' << c.aboveLeft;
    }
}

}  // namespace
}  // namespace tolvane
