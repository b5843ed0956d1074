#pragma once

// The pieces of the PNG format that every writer of ours builds a file from: a chunk (length,
// type, data and the CRC of type and data), the Paeth predictor of the row filter, and a
// zlib-compressed block.
//
//   appendPngChunk(out, "IHDR", header);
//   to[i] = Bytef(raw[i] - paethPredictor(left, up, upLeft));

#include <QByteArray>
#include <QByteArrayView>

#include <cstdlib>

namespace tolvane {

// `value` in network byte order, as every PNG number is written.
void appendBigEndian32(QByteArray& out, quint32 value);
void appendBigEndian16(QByteArray& out, quint16 value);

// One chunk of type `type` (four letters) holding `data`.
void appendPngChunk(QByteArray& out, const char type[4], QByteArrayView data);

// The neighbour (left `a`, above `b`, above left `c`) nearest to a + b - c, ties in that order.
inline int paethPredictor(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// `raw` as one zlib stream at `level`; throws ImageEncodeError naming `what` if zlib fails.
QByteArray zlibCompressed(QByteArrayView raw, int level, const char* what);

}  // namespace tolvane
