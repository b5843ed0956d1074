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
//
// A load given a task factory and a RetryPolicy re-runs a failed task on the clock in force
// while the policy allows; the state stays loading until the value or the last failure.
//
//   load([this] { return service_.listModels(); }, RetryPolicy::holderDefault());

#include "core/async/delay.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/retry_policy.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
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

    void load(std::function<QCoro::Task<T>()> makeTask, RetryPolicy policy)
    {
        const quint64 generation = ++generation_;
        this->setState(this->state().toLoading());
        settleRetrying(QPointer<AsyncValueNotifier>(this), generation, std::move(makeTask), std::move(policy));
    }

private:
    static QCoro::Task<void> settleRetrying(QPointer<AsyncValueNotifier> self, quint64 generation,
        std::function<QCoro::Task<T>()> makeTask, RetryPolicy policy)
    {
        for (int attempt = 0;; ++attempt) {
            std::exception_ptr failure;
            try {
                T value = co_await makeTask();
                if (self && self->generation_ == generation)
                    self->setState(AsyncValue<T>::data(std::move(value)));
                co_return;
            } catch (...) {
                failure = std::current_exception();
            }
            if (!self || self->generation_ != generation)
                co_return;
            if (!policy.shouldRetry(attempt, failure)) {
                self->setState(self->state().toError(failure));
                co_return;
            }
            // Ends early with the notifier, so that a retry it no longer needs does not wait on.
            co_await delay(policy.delayMs(attempt), self.data());
            if (!self || self->generation_ != generation)
                co_return;
        }
    }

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
