#pragma once

// The works runOnWorker has handed to the thread pool and not yet given back to the coroutine
// that awaits them, each held by a record of its own from the moment it is handed over until its
// coroutine has its value. A watcher that holds the records open at one moment tells a work
// started later from those, and waits for the later ones alone, as it waits for the calls opened
// since (CallRegistry::open): a count of busy workers could not tell a work that ended from one
// that started, nor see the pause between one work's end and the next its coroutine starts.
//
//   const auto before = WorksOnWorkers::open();
//   ... a press ...
//   pumpUntil([&] { return WorksOnWorkers::openedSince(before) == 0; });

#include <memory>
#include <vector>

namespace tolvane {

class WorkOnWorker {
public:
    WorkOnWorker() = default;
    WorkOnWorker(const WorkOnWorker&) = delete;
    WorkOnWorker& operator=(const WorkOnWorker&) = delete;
    ~WorkOnWorker();
};

class WorksOnWorkers {
public:
    // A record for a work being handed over; the work counts as open until it goes.
    static std::shared_ptr<WorkOnWorker> begin();
    // The works open now, held for the caller.
    static std::vector<std::shared_ptr<WorkOnWorker>> open();
    // How many works open now were not among `before`.
    static int openedSince(const std::vector<std::shared_ptr<WorkOnWorker>>& before);
};

}  // namespace tolvane
