/*
 * Funnels the three answer methods into reply(), which passes the first answer to the callback and
 * drops later ones; copies of a handle share one State.
 */
#include "core/platform/method_result.h"

#include <atomic>
#include <utility>

namespace tolvane {

struct MethodResult::State {
    Callback callback;
    std::atomic_bool answered = false;
};

MethodResult::MethodResult(Callback callback)
    : m_state(std::make_shared<State>())
{
    m_state->callback = std::move(callback);
}

void MethodResult::success(QVariant value) const
{
    reply(MethodReply::success(std::move(value)));
}

void MethodResult::error(QString code, QString message, QVariant details) const
{
    reply(MethodReply::error(std::move(code), std::move(message), std::move(details)));
}

void MethodResult::notImplemented() const
{
    reply(MethodReply::notImplemented());
}

void MethodResult::reply(MethodReply reply) const
{
    // The atomic exchange lets one thread see false, even when two answer at once, so the callback
    // is taken and run by that thread alone, without a lock.
    if (m_state->answered.exchange(true)) {
        return;
    }
    // Only the first answer gets here, so the callback (and what it captured) can be released.
    const Callback callback = std::exchange(m_state->callback, nullptr);
    if (callback) {
        callback(std::move(reply));
    }
}

bool MethodResult::isAnswered() const
{
    return m_state->answered.load();
}

}  // namespace tolvane
