#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "runtime/computer/support/context.h"

namespace computer::session {

// Holding the token means being the one operation running on a session. Waiting for it always
// respects the caller's context.
class OperationToken {
public:
    Error lock(const Context& ctx);
    bool tryLock();
    void unlock();

private:
    struct State {
        std::mutex mu;
        std::condition_variable cv;
        bool held = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Gives a held token back when the scope ends.
class TokenGuard {
public:
    explicit TokenGuard(OperationToken& token) : token_(token) {}
    ~TokenGuard() { token_.unlock(); }
    TokenGuard(const TokenGuard&) = delete;
    TokenGuard& operator=(const TokenGuard&) = delete;

private:
    OperationToken& token_;
};

} // namespace computer::session
