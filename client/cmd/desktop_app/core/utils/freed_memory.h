#pragma once

// The memory the process has freed but its allocator still keeps goes back to the system: the
// heaps of the worker threads that did a run's work (a merge of a thousand PDFs reads each one
// whole on a worker, and that thread's heap kept the megabytes once they were freed, a little more
// after each run), and the gaps a long list leaves once it is cleared. Without it the process stays
// at its high-water mark until it exits. Where the allocator gives nothing back on request
// (outside glibc) it does nothing.
//
//   giveBackFreedMemorySoon();   // a run has ended, a long list was cleared

namespace tolvane {

// At once, on the calling thread.
void giveBackFreedMemory();
// Asked on the UI thread; done there once the event loop has run a little, when what was let go meanwhile (widgets
// deleted later) has gone; asked many times in between, done once.
void giveBackFreedMemorySoon();

}  // namespace tolvane
