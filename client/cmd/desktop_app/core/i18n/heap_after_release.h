#pragma once

// What a large release let go goes back to the system: a long list cleared (its rows, their
// pictures and the texts they showed), or a run's work ended (files read whole and pictures
// decoded on a worker). Without it the process stays at its high-water mark until it exits.
//
// On the next turn of the event loop, once what the release deleted later has gone, the texts
// nothing shows any more are forgotten: a list of thousands leaves thousands of them between what
// its rows freed, and each would keep its page. Then the free heap is given back on a worker, since
// the walk over every thread's arena takes a while on a large heap (core/utils/heap_give_back.h).
// Asked many times in one burst, it is done once, after the last ask. Asked on the UI thread.
//
//   giveBackAfterRelease();   // the list was cleared, the run has ended

namespace tolvane {

void giveBackAfterRelease();

}  // namespace tolvane
