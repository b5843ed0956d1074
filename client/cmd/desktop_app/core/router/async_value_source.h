#pragma once

// A loaded value that stand-in providers publish and the router awaits:
//
//   AsyncValueSource<bool>& ready = container.read(storageSetupReadyProvider);
//   ready.set(true);
//   bool value = co_await awaitAsyncValue(&ready);   // waits while loading; rethrows an error

#include "core/state/async_value_notifier.h"
#include "core/utils/app_errors.h"

#include <QPointer>

#include <coroutine>
#include <memory>

namespace tolvane {

template <typename T>
class AsyncValueSource : public AsyncValueNotifier<T> {
public:
    using AsyncValueNotifier<T>::AsyncValueNotifier;

    void set(T value) { this->load(ready(std::move(value))); }

private:
    static QCoro::Task<T> ready(T value) { co_return value; }
};

// Resumes the awaiting coroutine on the event-loop turn after the notifier's next change, never
// inside the change's own signal emission.
struct NextChange {
    NotifierBase* source;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) const
    {
        auto connection = std::make_shared<QMetaObject::Connection>();
        auto fired = std::make_shared<bool>(false);
        *connection = QObject::connect(
            source, &NotifierBase::changed, source,
            [awaiting, connection, fired] {
                if (std::exchange(*fired, true)) {
                    return;
                }
                QObject::disconnect(*connection);
                awaiting.resume();
            },
            Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

template <typename T>
QCoro::Task<T> awaitAsyncValue(AsyncValueNotifier<T>* source)
{
    QPointer<AsyncValueNotifier<T>> guard(source);
    while (guard && guard->state().isLoading()) {
        co_await NextChange{guard.data()};
    }
    if (!guard) {
        throw StateError(QStringLiteral("值已释放"));
    }
    if (guard->state().hasError()) {
        std::rethrow_exception(guard->state().error());
    }
    co_return guard->state().value();
}

}  // namespace tolvane
