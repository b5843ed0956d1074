/*
 * Starts a task at once and shares its single outcome. A private coroutine stores the value or the
 * exception and then resumes the callers queued in the meantime; a later caller gets the stored
 * outcome without suspending. Nothing here is locked, hence the one-thread rule.
 */
#pragma once

// One run of a task that several callers await together (the single-flight guards of the
// connector). Awaited on the UI thread only.
//
//   if (!inFlight_ || inFlight_->isDone()) inFlight_ = SharedFlight<bool>::start(tryConnect());
//   const bool connected = co_await inFlight_->wait();

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace tolvane {

template <class T>
class SharedFlight : public std::enable_shared_from_this<SharedFlight<T>> {
public:
    static std::shared_ptr<SharedFlight> start(QCoro::Task<T> task)
    {
        auto flight = std::shared_ptr<SharedFlight>(new SharedFlight());
        // The coroutine holds its own reference to the flight, so the run finishes even when its
        // returned task is dropped here and no caller keeps the flight.
        run(flight, std::move(task));
        return flight;
    }

    bool isDone() const { return value_.has_value() || error_; }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<SharedFlight> flight) : flight_(std::move(flight)) {}
        bool await_ready() const noexcept { return flight_->isDone(); }
        void await_suspend(std::coroutine_handle<> waiter) { flight_->waiters_.push_back(waiter); }
        T await_resume()
        {
            if (flight_->error_) {
                std::rethrow_exception(flight_->error_);
            }
            // Returns a copy, because several waiters read the same value; T must be copyable.
            return *flight_->value_;
        }

    private:
        std::shared_ptr<SharedFlight> flight_;
    };

    Awaiter wait() { return Awaiter(this->shared_from_this()); }

private:
    SharedFlight() = default;

    static QCoro::Task<void> run(std::shared_ptr<SharedFlight> flight, QCoro::Task<T> task)
    {
        try {
            flight->value_ = co_await std::move(task);
        } catch (...) {
            flight->error_ = std::current_exception();
        }
        // The outcome is stored by now, so a resumed waiter sees isDone() and may start a new
        // flight. Waiters run here one after another, in order of arrival.
        for (std::coroutine_handle<> waiter : std::exchange(flight->waiters_, {})) {
            waiter.resume();
        }
    }

    std::optional<T> value_;
    std::exception_ptr error_;
    std::vector<std::coroutine_handle<>> waiters_;
};

} // namespace tolvane
