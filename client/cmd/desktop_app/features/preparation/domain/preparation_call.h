#pragma once

// A call in flight: its eventual result and a way to cancel the call behind it (a no-op once it
// has finished; the result then fails with the call's cancellation).

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

template <class T>
struct PreparationCall {
    QCoro::Task<T> future;
    std::function<void()> cancel;
};

} // namespace tolvane
