#pragma once

#include "core/grpc/call_registry.h"

#include <grpcpp/channel.h>

#include <memory>

namespace tolvane {

// A gRPC channel together with the registry of the calls open on it. Every call of the bridge
// takes a shared pointer to one, which keeps the channel alive until the call has ended.
//
//   auto channel = std::make_shared<GrpcChannel>(createTlsChannel(config));
//   ...
//   channel->terminate(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));  // open calls fail, new
//                                                                          // calls are refused
class GrpcChannel {
public:
    explicit GrpcChannel(std::shared_ptr<grpc::Channel> channel);

    const std::shared_ptr<grpc::Channel>& channel() const { return channel_; }
    CallRegistry& calls() { return calls_; }

    // gRPC C++ cannot shut a channel down; failing every open call and refusing new ones is the
    // same from a caller's point of view. Only the first status counts.
    void terminate(const grpc::Status& status);
    bool isTerminated() const;

private:
    std::shared_ptr<grpc::Channel> channel_;
    CallRegistry calls_;
};

} // namespace tolvane
