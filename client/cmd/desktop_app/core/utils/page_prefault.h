#pragma once

// A large buffer just allocated and about to be filled once (a file read whole, a frame being
// decoded) has its pages made on several threads before the fill begins. Each first write to a
// page of fresh memory stops the writer while the kernel finds and clears a page; on a buffer of
// tens of megabytes those stops are a fifth of the time, and made side by side they take a
// fraction of it. One byte of every page is written with zero: only for memory whose contents
// are not yet anything. Below kPrefaultFromBytes nothing is done.
//
//   QImage frame(size, format);
//   prefaultPages(frame.bits(), frame.sizeInBytes());

#include <QtGlobal>

namespace tolvane {

constexpr qsizetype kPrefaultFromBytes = qsizetype(8) << 20;

void prefaultPages(void* data, qsizetype size);

}  // namespace tolvane
