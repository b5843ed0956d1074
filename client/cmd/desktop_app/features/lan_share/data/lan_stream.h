#pragma once

// A LAN status stream as its state holders see it: values, then an error or the end. Opening
// answers a handle; releasing the handle cancels the stream and no handler runs afterwards.
// Opening may throw (no channel yet).
//
//   LanStreamOpener<LanPeerEvent> open = [](auto handlers) { return service.watchPeers(std::move(handlers)); };
//   handle_ = open({.onData = ..., .onError = ..., .onDone = ...});
//   handle_.reset();   // cancels

#include <exception>
#include <functional>
#include <memory>

namespace tolvane {

template <class T>
struct LanStreamHandlers {
    std::function<void(const T&)> onData;
    // The transport's own failure (a GrpcError), unmapped.
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;
};

using LanStreamHandle = std::shared_ptr<void>;

template <class T>
using LanStreamOpener = std::function<LanStreamHandle(LanStreamHandlers<T>)>;

} // namespace tolvane
