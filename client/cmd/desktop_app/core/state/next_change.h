#pragma once

// A wait inside a coroutine for a notifier's next change that also ends when the notifier goes,
// so a coroutine waiting on a disposed notifier unwinds instead of staying suspended for good:
//
//   QPointer self(this);
//   while (state().isLoading()) {
//       co_await nextChange(this);
//       if (!self) throwGone();
//   }
//
// A change resumes at once, from the signal. The notifier's destruction resumes on the next turn
// of the event loop, so the waiter never runs inside the destructor of the object it waited on
// (nor inside the disposal of the scope that owned it).

#include "core/state/notifier.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <utility>

namespace tolvane {

class NextChangeAwaitable {
public:
    explicit NextChangeAwaitable(NotifierBase* notifier) : notifier_(notifier) {}
    // Moved (by the coroutine machinery) only before it suspends, while it holds no watch yet.
    NextChangeAwaitable(NextChangeAwaitable&&) = default;
    NextChangeAwaitable& operator=(NextChangeAwaitable&&) = delete;
    ~NextChangeAwaitable()
    {
        if (watch_) {
            QObject::disconnect(watch_->changed);
            QObject::disconnect(watch_->gone);
        }
    }

    // A notifier already gone does not wait.
    bool await_ready() const noexcept { return !notifier_; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        watch_ = std::make_shared<Watch>();
        // Whichever comes first resumes; the other then finds the coroutine resumed already.
        auto resume = [awaiting, watch = watch_] {
            if (std::exchange(watch->resumed, true))
                return;
            QObject::disconnect(watch->changed);
            QObject::disconnect(watch->gone);
            awaiting.resume();
        };
        watch_->changed = QObject::connect(notifier_, &NotifierBase::changed, resume);
        // Without an application the process is ending and nothing would run the waiter anyway.
        watch_->gone = QObject::connect(notifier_, &QObject::destroyed, [resume] {
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, resume, Qt::QueuedConnection);
        });
    }
    void await_resume() const noexcept {}

private:
    struct Watch {
        bool resumed = false;
        QMetaObject::Connection changed;
        QMetaObject::Connection gone;
    };

    QPointer<NotifierBase> notifier_;
    std::shared_ptr<Watch> watch_;
};

inline NextChangeAwaitable nextChange(NotifierBase* notifier)
{
    return NextChangeAwaitable(notifier);
}

}  // namespace tolvane
