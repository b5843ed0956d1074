#pragma once

#include <grpcpp/support/status.h>

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tolvane {

// A call in flight as the registry sees it.
class LiveCall {
public:
    virtual ~LiveCall() = default;
    // Ends the call with `status` as if the transport had reported it: the owner receives the
    // failure on the UI thread (never synchronously inside terminate) and nothing after it.
    virtual void terminate(const grpc::Status& status) = 0;
};

// The calls open on one channel. `terminateAll` fails every open call with the given status and
// refuses every later call with it, so a replaced or shut channel never leaves a caller waiting.
// Calls register and terminateAll runs on the UI thread; the lock only guards against misuse.
class CallRegistry {
public:
    // False (and the call is not kept) once the registry has been terminated.
    bool add(const std::shared_ptr<LiveCall>& call);
    void remove(const LiveCall* call);

    void terminateAll(const grpc::Status& status);
    // The status that new calls are refused with, once terminated.
    std::optional<grpc::Status> refusal() const;
    std::size_t openCalls() const;
    // The calls open now, held for the caller (a watcher telling one call from another).
    std::vector<std::shared_ptr<LiveCall>> open() const;

private:
    std::vector<std::shared_ptr<LiveCall>> openLocked() const;

    mutable std::mutex mutex_;
    std::unordered_map<const LiveCall*, std::weak_ptr<LiveCall>> calls_;
    std::optional<grpc::Status> refusal_;
};

} // namespace tolvane
