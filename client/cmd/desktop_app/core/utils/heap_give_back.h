#pragma once

// Gives the free pages of the heap back to the system. glibc keeps what is freed in its arenas
// for the next allocations (each worker thread has an arena of its own), so a process that held
// a long list's pictures stays at that size after the list is cleared. After a large release
// (a long list cleared, a page of one left), this returns what the heap holds unused, when that is
// more than `atLeast` bytes; elsewhere than on glibc it does nothing. It walks every arena: call it
// off the UI thread.
//
//   launchGuarded(runOnWorker([] { giveBackFreeHeap(); }));
//
// What it cannot return is a page that also holds a live block, and the free space at the top of
// a worker thread's arena. So a process that shows many pictures keeps its large blocks apart from
// the small ones from its start (keepLargeBlocksApart): a picture's buffer is then mapped on its own
// and goes back whole when freed, and an arena's top is trimmed as soon as it is freed.
//
//   keepLargeBlocksApart();   // at the start of the process

#include <QtGlobal>

namespace tolvane {

constexpr qint64 kHeapGiveBackFromBytes = qint64(1) << 20;

// True when pages were given back.
bool giveBackFreeHeap(qint64 atLeast = kHeapGiveBackFromBytes);

// The bytes the heap holds free, as the allocator counts them (0 where it cannot tell).
qint64 freeHeapBytes();

// A block of this size or more is mapped on its own: the default bound, held there. glibc raises
// it each time a mapped block is freed (up to 32 MB), and with it how much free space each arena
// keeps at its top before trimming (twice the bound): after a few photos decoded whole, the next
// thousands of thumbnails and copies would come from the arenas, between the small blocks that
// outlive them.
constexpr qint64 kMappedBlockFromBytes = qint64(128) << 10;

// The free space at an arena's top that is trimmed when a block is freed: glibc's default.
constexpr qint64 kTrimFromBytes = qint64(128) << 10;

// Holds the bound at kMappedBlockFromBytes, and the trim at kTrimFromBytes, for the rest of the
// process.
void keepLargeBlocksApart();

}  // namespace tolvane
