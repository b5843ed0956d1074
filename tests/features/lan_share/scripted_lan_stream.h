#pragma once

// An in-process stand-in for a LAN stream, for the state holders' tests in fake time: each open
// is recorded with its handlers, and the test sends values, errors and ends to the last one.

#include "features/lan_share/data/lan_stream.h"

#include "core/services/grpc_error.h"

#include <stdexcept>
#include <vector>

namespace tolvane::test {

template <class T>
struct ScriptedLanStream {
    struct Opened {
        LanStreamHandlers<T> handlers;
        std::shared_ptr<bool> open = std::make_shared<bool>(true);
    };

    bool failToOpen = false;
    std::vector<Opened> opened;

    LanStreamOpener<T> opener()
    {
        return [this](LanStreamHandlers<T> handlers) -> LanStreamHandle {
            if (failToOpen)
                throw std::runtime_error("no channel");
            opened.push_back({std::move(handlers)});
            auto open = opened.back().open;
            return std::shared_ptr<void>(nullptr, [open](void*) { *open = false; });
        };
    }
    int openCount() const
    {
        int count = 0;
        for (const auto& stream : opened)
            count += *stream.open ? 1 : 0;
        return count;
    }
    Opened& last() { return opened.back(); }
    void send(const T& value) { last().handlers.onData(value); }
    void fail(grpc::StatusCode code = grpc::StatusCode::UNAVAILABLE)
    {
        last().handlers.onError(std::make_exception_ptr(GrpcError(grpc::Status(code, "down"))));
    }
    void end() { last().handlers.onDone(); }
};

} // namespace tolvane::test
