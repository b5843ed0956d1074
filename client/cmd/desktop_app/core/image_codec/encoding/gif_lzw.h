#pragma once

// The LZW data of one GIF frame, code for code and byte for byte what giflib's EGifPutLine writes
// for the same indices: a clear code first, a clear code whenever the 4,096-code table is full, the
// end code, then the sub-blocks of at most 255 bytes and the empty block that ends them. giflib
// spends a function call on every pixel and every output byte; this is the same stream in one pass,
// handed to giflib ready made (EGifPutCode). Indices are masked to the code size first, as giflib
// masks them.
//
//   const QByteArray blocks = gifLzwBlocks(indices, width * height, 8);
//   // blocks: [n][n bytes] [n][n bytes] ... [0]

#include <QByteArray>

namespace tolvane {

// `codeSize` is the frame's minimum code size, 2..8 (the colour map's bits, at least 2).
QByteArray gifLzwBlocks(const uchar* indices, qsizetype count, int codeSize);

}  // namespace tolvane
