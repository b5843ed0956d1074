#pragma once

#include "core/grpc/grpc_channel.h"

#include <memory>
#include <stdexcept>

namespace tolvane {

// Where facade services take the node-agent channel from: the connector implements it. The
// channel object is replaced on every reconnect, so services ask for it before each call.
class ChannelProvider {
public:
    virtual ~ChannelProvider() = default;
    // Null while the connection has never been opened.
    virtual std::shared_ptr<GrpcChannel> currentChannel() const = 0;
};

// Asking for a call before the connector has a channel.
class ChannelNotInitializedError : public std::logic_error {
public:
    ChannelNotInitializedError();
};

} // namespace tolvane
