#include "core/client_update/latch.h"

#include "core/async/clock.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tolvane {

Latch::Latch() : m_state(std::make_shared<State>()) {}

void Latch::State::wake()
{
    if (const std::coroutine_handle<> waiting = std::exchange(waiter, {})) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }
}

void Latch::set()
{
    m_state->set = true;
    m_state->wake();
}

QCoro::Task<bool> Latch::wait(qint64 ms)
{
    const std::shared_ptr<State> state = m_state;
    if (state->set) {
        co_return true;
    }
    const Timer deadline = clock().singleShot(ms, nullptr, [state] { state->wake(); });
    co_await Awaiter{state.get()};
    co_return state->set;
}

}  // namespace tolvane
