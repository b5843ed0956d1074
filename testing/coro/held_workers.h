#pragma once

// Keeps the worker threads busy until released, so that work a view starts meanwhile is surely
// still going when the test acts (a decode that ends at once would land before it). Nothing may
// be painted while they are held: Qt's raster engine fills large areas on the same pool.
//
//   HeldWorkers held;
//   view.load(path);          // on a worker: waits
//   EXPECT_TRUE(stillBusy(view));
//   held.release();            // or held.releaseAndSettle(): also waits for what they sent back

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QSemaphore>
#include <QThreadPool>

namespace tolvane::testing {

class HeldWorkers {
public:
    HeldWorkers() : maxThreads_(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] { gate_.acquire(); });
    }
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;
    ~HeldWorkers()
    {
        release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(maxThreads_);
    }
    void release()
    {
        if (!released_) {
            released_ = true;
            gate_.release();
        }
    }
    // Releases the workers, waits for every one to finish and for what they sent back through the
    // event loop to arrive (a marker queued after it comes through).
    void releaseAndSettle()
    {
        release();
        QThreadPool::globalInstance()->waitForDone();
        bool settled = false;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&settled] { settled = true; }, Qt::QueuedConnection);
        while (!settled) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

private:
    int maxThreads_;
    QSemaphore gate_;
    bool released_ = false;
};

}  // namespace tolvane::testing
