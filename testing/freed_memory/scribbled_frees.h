#pragma once

// While a ScribbledFrees lives, every block the program gives back through `delete` is overwritten
// with a pattern and held instead of freed, so that a read of a gone object finds the pattern and
// never its old values or a newer object's: a size read from it is huge, a pointer points nowhere,
// and the read mostly crashes. What the sanitizers show of a read after a free, seen in a plain
// build. The held blocks are freed when the last one ends. A suite that uses it links
// tolvane_scribbled_frees, which replaces the global `new` and `delete` of its program.
//
//   ScribbledFrees scribbled;
//   delete page;           // its blocks stay scribbled
//   held.release();        // a coroutine resuming on the page now reads the pattern

namespace tolvane::testing {

class ScribbledFrees {
public:
    ScribbledFrees();
    ~ScribbledFrees();
    ScribbledFrees(const ScribbledFrees&) = delete;
    ScribbledFrees& operator=(const ScribbledFrees&) = delete;

    // The byte every held block is filled with, past the first word (which links the held blocks).
    static constexpr unsigned char kPattern = 0xAB;
};

}  // namespace tolvane::testing
