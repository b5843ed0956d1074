#pragma once

// A large buffer about to be filled once (a picture being decoded, a file read whole, an encoded
// file) asks to be backed by 2 MB pages where the kernel gives them on request (transparent huge
// pages in "madvise" mode): its first writes then fault in 2 MB at a time rather than 4 KB, and
// on a buffer of tens of megabytes those faults are much of the cost of filling it. Only the
// whole 2 MB pages inside the range are advised, and only memory not yet touched gains; the
// contents and the allocation are as they were. Elsewhere it does nothing.
//
//   QByteArray bytes(size, Qt::Uninitialized);
//   adviseHugePages(bytes.data(), bytes.size());

#include <QtGlobal>

namespace tolvane {

// Below this a buffer is left as it is: too few pages to gain from it.
constexpr qsizetype kHugePagesFromBytes = qsizetype(8) << 20;

void adviseHugePages(void* data, qsizetype size);

}  // namespace tolvane
