#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <utility>

namespace tolvane {

// Runs tasks one after the other, in the order they were queued, on one worker thread, so file
// work never blocks the caller and never overlaps.
class SerialTaskQueue {
public:
    SerialTaskQueue() { pool_.setMaxThreadCount(1); }
    ~SerialTaskQueue() { pool_.waitForDone(); }

    SerialTaskQueue(const SerialTaskQueue&) = delete;
    SerialTaskQueue& operator=(const SerialTaskQueue&) = delete;

    template <typename Task>
    auto enqueue(Task&& task)
    {
        pending_.fetch_add(1);
        return QtConcurrent::run(&pool_, [this, task = std::forward<Task>(task)]() mutable {
            const RunningHere running;
            const Finished finished{pending_};
            return task();
        });
    }

    // Whether every queued task has run; never waits.
    bool isIdle() const { return pending_.load() == 0; }

    // Blocks until every queued task has run. From inside a task (a fatal message raised by file
    // work) it returns at once instead of waiting for itself.
    void waitForIdle()
    {
        if (!runningHere()) {
            pool_.waitForDone();
        }
    }

private:
    static bool& runningHere()
    {
        thread_local bool running = false;
        return running;
    }

    struct RunningHere {
        RunningHere() { runningHere() = true; }
        ~RunningHere() { runningHere() = false; }
    };

    struct Finished {
        std::atomic<int>& pending;
        ~Finished() { pending.fetch_sub(1); }
    };

    std::atomic<int> pending_{0};
    QThreadPool pool_;
};

}  // namespace tolvane
