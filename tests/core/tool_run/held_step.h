#pragma once

// A step of a run's work that the test holds until it opens it: the work awaits `future()`.

#include <QFuture>
#include <QPromise>

namespace tolvane::test {

class HeldStep {
public:
    HeldStep() { promise_.start(); }
    QFuture<void> future() const { return promise_.future(); }
    void open()
    {
        if (!opened_) {
            opened_ = true;
            promise_.finish();
        }
    }

private:
    QPromise<void> promise_;
    bool opened_ = false;
};

}  // namespace tolvane::test
