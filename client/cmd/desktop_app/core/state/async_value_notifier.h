#pragma once

// A notifier of a value loaded by a task: loading, then the value or the error. Reloading keeps
// the previous value visible while loading and after a failure.
//
//   class CostSummaryNotifier : public AsyncValueNotifier<CostSummary> {
//   public:
//       explicit CostSummaryNotifier(RunService& service) : service_(service) { refresh(); }
//       void refresh() { load(service_.costSummary()); }
//   };
//
// A newer load supersedes one still running (its result is dropped), and a result that arrives
// after the notifier is gone is dropped too. The task's error becomes the error state; it is not
// reported as unhandled.

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <utility>

namespace tolvane {

template <typename T>
class AsyncValueNotifier : public Notifier<AsyncValue<T>> {
public:
    using Notifier<AsyncValue<T>>::Notifier;

    void load(QCoro::Task<T> task)
    {
        const quint64 generation = ++generation_;
        this->setState(this->state().toLoading());
        settle(QPointer<AsyncValueNotifier>(this), generation, std::move(task));
    }

private:
    static QCoro::Task<void> settle(QPointer<AsyncValueNotifier> self, quint64 generation,
                                    QCoro::Task<T> task)
    {
        try {
            T value = co_await std::move(task);
            if (self && self->generation_ == generation) {
                self->setState(AsyncValue<T>::data(std::move(value)));
            }
        } catch (...) {
            if (self && self->generation_ == generation) {
                self->setState(self->state().toError(std::current_exception()));
            }
        }
    }

    quint64 generation_ = 0;
};

}  // namespace tolvane
