#pragma once

// While one lives, every block the program deletes is overwritten and kept out of the allocator
// (freed when the last one goes), so code that reads an object after its deletion reads a pattern
// and faults on the pointers in it, instead of the contents the object left or a new object put
// in its place, either of which would let it pass quietly. Under the address sanitizer, which
// poisons and holds freed memory itself, it does nothing.
//
//   test::ScribbledFrees scribbled;   // for the steps that must not touch what went

namespace tolvane::test {

class ScribbledFrees {
public:
    ScribbledFrees();
    ~ScribbledFrees();
    ScribbledFrees(const ScribbledFrees&) = delete;
    ScribbledFrees& operator=(const ScribbledFrees&) = delete;
};

} // namespace tolvane::test
