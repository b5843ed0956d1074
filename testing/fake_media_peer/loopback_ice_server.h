#pragma once

// A STUN and TURN server on 127.0.0.1 for the audio endpoint's tests: it answers STUN binding
// requests with the sender's address, answers a TURN allocation without credentials with 401 and
// a realm and nonce (so that the client retries with its user name), and records what arrived.
// It allocates nothing: the test learns that the endpoint found the server and what it sent.
// Thread-safe; one UDP socket, served on its own thread until destruction.
//
//   LoopbackIceServer stun;
//   request.iceServers = {{{"stun:127.0.0.1:" + QString::number(stun.port())}, {}, {}}};
//   pumpUntil([&] { return stun.bindingRequests() > 0; });

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tolvane::test {

class LoopbackIceServer {
public:
    LoopbackIceServer();
    ~LoopbackIceServer();

    LoopbackIceServer(const LoopbackIceServer&) = delete;
    LoopbackIceServer& operator=(const LoopbackIceServer&) = delete;

    // 0 when no socket could be bound.
    std::uint16_t port() const { return port_; }
    int bindingRequests() const { return bindings_.load(); }
    int allocateRequests() const { return allocations_.load(); }
    // The USERNAME attributes of the allocation requests, in arrival order.
    std::vector<std::string> allocateUsernames() const;

private:
    void serve();

    int socket_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> bindings_ = 0;
    std::atomic<int> allocations_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> usernames_;
    std::thread thread_;
};

} // namespace tolvane::test
