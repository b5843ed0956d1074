#pragma once

// The indices of one GIF frame from its LZW data (the sub-blocks' bytes joined). Strings are
// written whole from the table, where giflib's line reader goes a pixel and a function call at a
// time. Only a stream that every decoder reads alike is taken: it must start each table with a
// literal, use no code before it is made, never fill the table without a clear, give exactly the
// frame's pixels and end with the end code. Anything else gives false, for giflib to read.
//
//   decodeGifLzw(data, size, codeSize, indices, width * height);

#include <QtGlobal>

namespace tolvane {

// `codeSize` is the frame's minimum code size (2..8); `out` holds `count` indices.
bool decodeGifLzw(const uchar* data, qsizetype size, int codeSize, uchar* out, qsizetype count);

}  // namespace tolvane
