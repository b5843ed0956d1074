#include "core/search_rpc/search_rpc_scope.h"

#include <vector>

namespace tolvane {

int SearchRpcScope::track(std::function<void()> abort, std::chrono::milliseconds limit)
{
    const int id = nextId_++;
    TrackedCall& call = calls_[id];
    call.owner = std::make_unique<QObject>();
    call.abort = std::move(abort);
    // No context: the owner dies inside cancel(), which this timer may be running.
    call.limit = clock().singleShot(limit.count(), nullptr, [this] { cancel(); });
    return id;
}

void SearchRpcScope::forget(int id)
{
    calls_.erase(id);
}

void SearchRpcScope::cancel()
{
    if (cancelled_)
        return;
    cancelled_ = true;
    // Waiters resume inside abort() and forget their entry; work on a detached copy.
    auto calls = std::exchange(calls_, {});
    std::vector<std::function<void()>> aborts;
    for (auto& [id, call] : calls) {
        call.limit.cancel();
        call.owner.reset();
        aborts.push_back(std::move(call.abort));
    }
    calls.clear();
    for (auto& abort : aborts)
        abort();
}

} // namespace tolvane
