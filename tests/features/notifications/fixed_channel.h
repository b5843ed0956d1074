#pragma once

// A channel provider that hands out the channel the suite set, or none.

#include "core/grpc/grpc_channel.h"
#include "core/services/channel_provider.h"

#include <memory>

namespace tolvane::test {

class FixedChannel : public ChannelProvider {
public:
    std::shared_ptr<GrpcChannel> channel;
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel; }
};

} // namespace tolvane::test
