#pragma once

// The commonest PNG read without Qt's reader: 8-bit RGB or RGBA rows, not interlaced, and no chunk
// but IHDR, IDAT, IEND and a pHYs in pixels per metre (what the app itself, Qt and most cameras'
// software write). Every chunk's CRC and the stream's Adler-32 are checked as libpng checks them.
// The picture is the one Qt's reader makes of such a file, in the same format; only the work is
// less (libdeflate's checksums, no row transforms of libpng's). Anything else in the file (colour
// chunks, text, a palette, other depths, damage of any kind) gives nothing, for Qt's reader to
// read as it always has.
//
//   if (std::optional<QImage> image = readPlainPng(bytes, limitBytes)) ...  // else QImageReader

#include <QByteArrayView>
#include <QImage>

#include <optional>

namespace tolvane {

// Format_RGB32 for RGB rows, Format_ARGB32 for RGBA, with pHYs's density; nothing when the
// file is not such a PNG, or when its pixels would take more than `allocationLimitBytes` (0: no
// limit).
std::optional<QImage> readPlainPng(QByteArrayView bytes, qint64 allocationLimitBytes);

}  // namespace tolvane
