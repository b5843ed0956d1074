#pragma once

// A single-subscription stream as the preparation code passes it around: the producer starts when
// it is handed a listener and reports events, then exactly one end (none for a clean end, else
// the failure). Cancelling (or destroying) the subscription ends the work below it; no callback
// runs afterwards.

#include <exception>
#include <functional>
#include <memory>

namespace tolvane {

template <class Event>
struct StreamListener {
    std::function<void(const Event&)> onEvent;
    std::function<void(std::exception_ptr)> onDone;
};

class StreamSubscription {
public:
    virtual ~StreamSubscription() = default;
    virtual void cancel() = 0;
};

using StreamSubscriptionPtr = std::unique_ptr<StreamSubscription>;

} // namespace tolvane
