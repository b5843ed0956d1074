#pragma once

// Tasks that change one node-side object, run one after another on the UI thread: each starts
// once the previous one has ended, successfully or not. The caller's task carries its own
// outcome; the chain swallows failures so later tasks still run.
//
//   SerialChain mutations;
//   Snapshot s = co_await mutations.enqueue([=] { return gateway->control(request); });
//   co_await mutations.drain();                // every task queued so far has ended

#include "core/async/one_shot.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <utility>

namespace tolvane {

class SerialChain {
public:
    template <class Factory>
    auto enqueue(Factory factory) -> decltype(factory())
    {
        auto previous = std::exchange(tail_, std::make_shared<OneShot<Unit>>());
        return run(std::move(previous), tail_, std::move(factory));
    }

    QCoro::Task<void> drain()
    {
        auto tail = tail_;
        co_await tail->wait();
    }

private:
    struct Finish {
        std::shared_ptr<OneShot<Unit>> done;
        ~Finish() { done->complete(Unit{}); }
    };

    template <class Factory>
    static auto run(std::shared_ptr<OneShot<Unit>> previous, std::shared_ptr<OneShot<Unit>> done, Factory factory)
        -> decltype(factory())
    {
        const Finish finish{std::move(done)};
        co_await previous->wait();
        co_return co_await factory();
    }

    std::shared_ptr<OneShot<Unit>> tail_ = OneShot<Unit>::completed(Unit{});
};

} // namespace tolvane
