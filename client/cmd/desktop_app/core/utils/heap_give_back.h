#pragma once

// Gives the free pages of the heap back to the system. glibc keeps what is freed in its arenas
// for the next allocations (each worker thread has an arena of its own), so a process that held
// a long list's pictures stays at that size after the list is cleared. After a large release
// (a long list cleared, a page of one left), this returns what the heap holds unused, when that is
// more than `atLeast` bytes; elsewhere than on glibc it does nothing. It walks every arena: call it
// off the UI thread.
//
//   launchGuarded(runOnWorker([] { giveBackFreeHeap(); }));

#include <QtGlobal>

namespace tolvane {

constexpr qint64 kHeapGiveBackFromBytes = qint64(1) << 20;

// True when pages were given back.
bool giveBackFreeHeap(qint64 atLeast = kHeapGiveBackFromBytes);

// The bytes the heap holds free, as the allocator counts them (0 where it cannot tell).
qint64 freeHeapBytes();

}  // namespace tolvane
