#pragma once

// co_await nextEventLoopTurn(): resumes the coroutine from the event loop, after what is already
// queued. Not a delay, so it needs no clock.

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>

namespace tolvane {

struct EventLoopTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) const
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [awaiting] { awaiting.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

inline EventLoopTurn nextEventLoopTurn()
{
    return {};
}

}  // namespace tolvane
