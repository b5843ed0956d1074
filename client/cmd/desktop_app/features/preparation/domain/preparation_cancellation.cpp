#include "features/preparation/domain/preparation_cancellation.h"

namespace tolvane {

void PreparationCancellation::cancel()
{
    if (cancelled_) {
        return;
    }
    cancelled_ = true;
    // Emptied before the loop, so a callback that calls `removeOnCancel` cannot erase from the map
    // being walked.
    auto listeners = std::exchange(listeners_, {});
    for (auto& [id, callback] : listeners) {
        callback();
    }
}

int PreparationCancellation::onCancel(std::function<void()> callback)
{
    if (cancelled_) {
        callback();
        // Real ids start at 0, so removing -1 later does nothing.
        return -1;
    }
    const int id = nextId_++;
    listeners_.emplace(id, std::move(callback));
    return id;
}

void PreparationCancellation::removeOnCancel(int id)
{
    listeners_.erase(id);
}

} // namespace tolvane
