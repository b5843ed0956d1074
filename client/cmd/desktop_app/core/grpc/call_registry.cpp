/*
 * Keeps the open calls by address with weak pointers, so being listed does not keep a call alive.
 * Termination is one-way: once a refusal is stored, add turns every call away.
 */
#include "core/grpc/call_registry.h"

#include <vector>

namespace tolvane {

bool CallRegistry::add(const std::shared_ptr<LiveCall>& call)
{
    std::lock_guard lock(mutex_);
    if (refusal_) {
        return false;
    }
    calls_.emplace(call.get(), call);
    return true;
}

void CallRegistry::remove(const LiveCall* call)
{
    std::lock_guard lock(mutex_);
    calls_.erase(call);
}

void CallRegistry::terminateAll(const grpc::Status& status)
{
    std::vector<std::shared_ptr<LiveCall>> open;
    {
        std::lock_guard lock(mutex_);
        // The first status wins; a later terminateAll passes on the stored one, not its own.
        if (!refusal_) {
            refusal_ = status;
        }
        open = openLocked();
        calls_.clear();
    }
    // Outside the lock: a call may unregister itself while it is being terminated.
    for (const auto& call : open) {
        call->terminate(*refusal_);
    }
}

std::optional<grpc::Status> CallRegistry::refusal() const
{
    std::lock_guard lock(mutex_);
    return refusal_;
}

std::size_t CallRegistry::openCalls() const
{
    std::lock_guard lock(mutex_);
    // Counts entries, including a call that was destroyed without remove; open() leaves such a
    // call out.
    return calls_.size();
}

std::vector<std::shared_ptr<LiveCall>> CallRegistry::open() const
{
    std::lock_guard lock(mutex_);
    return openLocked();
}

std::vector<std::shared_ptr<LiveCall>> CallRegistry::openLocked() const
{
    std::vector<std::shared_ptr<LiveCall>> open;
    for (const auto& [key, weak] : calls_) {
        // Locking gives a strong reference, so the call cannot be destroyed while the caller uses
        // the list.
        if (auto call = weak.lock()) {
            open.push_back(std::move(call));
        }
    }
    return open;
}

} // namespace tolvane
