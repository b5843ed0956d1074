#pragma once

// One PNG row's filter undone (PNG's five: none, sub, up, average, Paeth), in place. A row of 3 or
// 4 bytes a pixel is undone a pixel at a time, its channels side by side in one vector register
// where the processor has SSE2: each pixel waits on the one before it, so that is where the time
// goes, and a byte at a time it is three to four times slower.
//
//   unfilterPngRow(filterByte, row, rowAbove, rowBytes, 3);

#include <QtGlobal>

namespace tolvane {

// `up` is the row above as already unfiltered (zeros for the first row). False for an unknown
// filter type.
bool unfilterPngRow(uchar filter, uchar* row, const uchar* up, qsizetype bytes, int bytesPerPixel);

}  // namespace tolvane
