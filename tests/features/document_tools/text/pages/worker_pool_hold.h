#pragma once

// Keeps every thread of the global worker pool busy until the test lets them go, so work a page
// sends to a worker waits in the queue: the test can act while that work is under way, however
// fast it would be.
//
//   WorkerPoolHold hold;
//   page->calculate();   // queued on the pool
//   page.reset();        // left while it is under way
//   hold.letGoAndSettle();

#include <QCoreApplication>
#include <QMetaObject>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace tolvane::testing {

class WorkerPoolHold {
public:
    WorkerPoolHold() : threads_(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < threads_; ++i) {
            QThreadPool::globalInstance()->start([gates = gates_] {
                gates->entered.release();
                gates->gate.acquire();
            });
        }
        gates_->entered.acquire(threads_);
    }
    ~WorkerPoolHold() { letGo(); }

    void letGo()
    {
        if (!released_) {
            released_ = true;
            gates_->gate.release(threads_);
        }
    }
    // Lets the pool go, waits for every worker to finish and for what they sent back through the
    // loop to arrive.
    bool letGoAndSettle()
    {
        letGo();
        QThreadPool::globalInstance()->waitForDone();
        bool settled = false;
        QMetaObject::invokeMethod(qApp, [&settled] { settled = true; }, Qt::QueuedConnection);
        return QTest::qWaitFor([&] { return settled; });
    }

private:
    struct Gates {
        QSemaphore entered;
        QSemaphore gate;
    };
    std::shared_ptr<Gates> gates_ = std::make_shared<Gates>();
    int threads_ = 0;
    bool released_ = false;
};

}  // namespace tolvane::testing
