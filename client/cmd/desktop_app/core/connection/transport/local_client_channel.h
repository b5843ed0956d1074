#pragma once

// The channel to the node agent: HTTP/2 gRPC on 127.0.0.1 with mutual TLS under the credentials
// the node agent handed out, opened lazily on the first call.
//
//   auto channel = std::make_shared<LocalClientChannel>(credentials, port);
//   HealthServiceClient health(channel);
//   ...
//   channel->terminate();   // open calls fail (classified as 4012), new calls are refused
//
// A terminated channel is never reused: the connector makes a new one for every connection.

#include "core/connection/transport/local_channel_credentials.h"
#include "core/grpc/grpc_channel.h"

#include <grpcpp/support/status.h>

#include <atomic>
#include <chrono>

namespace tolvane {

class LocalClientChannel : public GrpcChannel {
public:
    static constexpr std::chrono::seconds kIdleTimeout{300};
    static constexpr std::chrono::seconds kConnectTimeout{5};

    LocalClientChannel(const LocalChannelCredentials& credentials, int port);

    int port() const { return port_; }

    // Sets the terminated flag first, so every failure reported afterwards reads as replaced.
    void terminate();
    bool terminated() const { return terminated_.load(); }

    // A failed call of this channel as the exception to throw (see throwLocalCallFailure), with
    // the terminated flag as it is now.
    [[noreturn]] void throwCallFailure(const grpc::Status& status) const;

private:
    int port_;
    std::atomic<bool> terminated_{false};
};

} // namespace tolvane
