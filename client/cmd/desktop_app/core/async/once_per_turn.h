#pragma once

// Work asked for many times within one turn of the event loop that runs once, when the loop is
// back: results that arrive one after another (a file checked, a file's details read) are shown
// together, with one pass over the page instead of one pass each. `now` runs what was asked at
// once, for the end of a batch; nothing runs once the owner is gone.
//
//   OncePerTurn settle_{this, [this] { takeArrivedFiles(); }};
//   arrived_.append(file); settle_.ask();     // as each file arrives
//   settle_.now();                            // the batch is over: show the rest before going on

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

namespace tolvane {

class OncePerTurn {
public:
    OncePerTurn(QObject* owner, std::function<void()> work) : owner_(owner), work_(std::move(work)) {}
    OncePerTurn(const OncePerTurn&) = delete;
    OncePerTurn& operator=(const OncePerTurn&) = delete;

    void ask()
    {
        if (asked_) {
            return;
        }
        asked_ = true;
        // Queued on the owner: dropped with it.
        QMetaObject::invokeMethod(owner_, [this] { now(); }, Qt::QueuedConnection);
    }

    void now()
    {
        if (std::exchange(asked_, false)) {
            work_();
        }
    }

    bool asked() const { return asked_; }

private:
    QObject* owner_;
    std::function<void()> work_;
    bool asked_ = false;
};

}  // namespace tolvane
