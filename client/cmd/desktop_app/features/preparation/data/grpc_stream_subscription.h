#pragma once

// A subscription that owns a gRPC stream: cancelling it cancels the call.

#include "core/grpc/stream_call.h"
#include "features/preparation/domain/progress_stream.h"

#include <functional>

namespace tolvane {

class CallbackSubscription : public StreamSubscription {
public:
    explicit CallbackSubscription(std::function<void()> onCancel) : onCancel_(std::move(onCancel)) {}
    ~CallbackSubscription() override { cancel(); }

    void cancel() override
    {
        if (auto callback = std::exchange(onCancel_, nullptr)) {
            callback();
        }
    }

private:
    std::function<void()> onCancel_;
};

} // namespace tolvane
