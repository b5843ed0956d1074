#pragma once

// The image data of a PNG of flat blocks whose rows repeat (a code drawn at a whole number of
// pixels a module), as one zlib stream: every row Up-filtered, so a row that repeats the one above
// is all zeros, and deflated by a greedy search that looks for a match one row, one pixel and one
// byte back and where the next four bytes were last seen, in blocks coded for their own symbols
// (deflate_blocks.h). A code's picture comes out smaller than zlib's fastest level makes it, in a
// fraction of the time: zlib slides its window and hash table along every 32 KB of rows and reads
// each byte for its check sum, which is most of its work on such rows; here a repeated row's
// share of the check sum is worked out from its length.
//
//   const QByteArray idat = deflateFlatBlockRows(picture);  // Format_RGBA8888, four bytes a pixel

#include <QByteArray>
#include <QImage>

namespace tolvane {

QByteArray deflateFlatBlockRows(const QImage& rgba);

}  // namespace tolvane
