#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace tolvane::test {

// Holds server handlers back until the test lets them go, so that "the server answers late" is
// ordered by the test instead of by a sleep. Thread-safe.
//
//   ReplyGate gate;                                   // closed
//   handler: if (!gate.wait([&] { return context->IsCancelled(); })) return CANCELLED;
//   test:    pumpUntil([&] { return gate.waiting() == 1; }); ... gate.open();
class ReplyGate {
public:
    // Releases every waiting handler and lets later ones through.
    void open();
    void close();
    bool isOpen() const;

    // Blocks until the gate opens (true) or `abandoned` returns true (false); `abandoned` is asked
    // every few milliseconds, so a cancelled call does not keep a server thread.
    bool wait(const std::function<bool()>& abandoned);
    // How many handlers are waiting now.
    int waiting() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

} // namespace tolvane::test
