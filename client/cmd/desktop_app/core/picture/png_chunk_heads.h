#pragma once

// Whether a PNG's chunks before its image data fit in the file. libpng takes a chunk's declared
// length at its word and allocates that much before it reads the body, so 174 bytes whose text
// chunk declares 1.8 GB had it reserve 1.8 GB for a body that is not there. Such a file has no
// image data to show; it is read as a damaged file is. Only the chunks before the first IDAT are
// checked: a file cut short in its image data still shows what it holds, as it always has.
//
//   if (!pngHeadFits(device)) ...   // leave the file unread

#include <QByteArrayView>
#include <QIODevice>

namespace tolvane {

// The eight bytes every PNG file opens with.
inline constexpr QByteArrayView kPngSignature("\x89PNG\r\n\x1a\n", 8);

// True for anything that is not a PNG, and for a PNG whose every chunk before its first IDAT
// (or its end) lies within `device`. Reads chunk heads only, from the device's start; the
// device's position is put back.
bool pngHeadFits(QIODevice& device);

}  // namespace tolvane
