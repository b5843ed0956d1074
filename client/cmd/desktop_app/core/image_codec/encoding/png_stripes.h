#pragma once

// The image data of a PNG (every row Paeth-filtered, one zlib stream) deflated in stripes of rows
// on several threads, as parallel gzip does: each stripe is primed with the 32 KB of filtered rows
// before it and ends on a byte boundary (sync flush), so the stripes join into one valid stream a
// few hundred bytes per stripe larger than a single-threaded one. Used for large pictures, where
// deflate at level 6 is nearly all of a PNG's encoding time.
//
//   const std::optional<QByteArray> idat = deflatePaethStripes(image.pixels, image.channels == 4, 6);

#include <QByteArray>
#include <QImage>

#include <optional>

namespace tolvane {

// Pictures with fewer bytes of rows than this are deflated on the calling thread by libpng.
constexpr qint64 kPngStripedBytes = qint64(4) << 20;

// `pixels` in Format_RGBA8888; `withAlpha` false drops the fourth byte. The zlib stream of the
// filtered rows, or nothing when the picture is too small to gain from threads or zlib fails.
std::optional<QByteArray> deflatePaethStripes(const QImage& pixels, bool withAlpha, int level);

}  // namespace tolvane
