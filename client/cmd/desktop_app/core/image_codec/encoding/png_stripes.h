#pragma once

// The image data of a PNG (every row Paeth-filtered, one zlib stream) deflated in stripes of rows
// on several threads, as parallel gzip does. Each stripe is deflated by libdeflate one level above
// the one asked for, which is both faster than zlib at that level and no larger (the zlib header
// still names the level asked for); its last block is then marked as not the last
// and followed by an empty stored block (what zlib's sync flush writes), so the stripes join into
// one valid stream. Used for large pictures, where deflate is nearly all of a PNG's encoding time.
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
