#pragma once

// The rows of a large picture shared out in bands over several threads, for work where each row
// is written from its own source row alone (a file format's pixel layout). A small picture's rows
// are all done on the calling thread.
//
//   forEachRowBand(image.height(), bytesToWrite, [&](int first, int end) { ...rows first..end-1... });

#include <QtGlobal>

#include <functional>

namespace tolvane {

// Below this many bytes of output the rows are not worth a thread.
constexpr qint64 kRowBandsFromBytes = qint64(4) << 20;

// Calls `work` once for each band of consecutive rows, [first, end), covering 0..height - 1 once;
// the bands run at the same time when `bytes` is at least kRowBandsFromBytes. Returns when all
// are done.
void forEachRowBand(int height, qint64 bytes, const std::function<void(int first, int end)>& work);

}  // namespace tolvane
