#include "core/connection/transport/local_client_channel.h"

#include "core/connection/transport/local_node_agent_identity.h"
#include "core/connection/transport/local_transport_error.h"
#include "core/grpc/tls_channel.h"

#include <grpcpp/support/channel_arguments.h>

#include <string>

namespace tolvane {

namespace {

std::shared_ptr<grpc::Channel> makeChannel(const LocalChannelCredentials& credentials, int port)
{
    grpc::ChannelArguments arguments = baseChannelArguments();
    arguments.SetInt(GRPC_ARG_CLIENT_IDLE_TIMEOUT_MS,
        static_cast<int>(std::chrono::milliseconds(LocalClientChannel::kIdleTimeout).count()));
    // gRPC's lower bound for a connection attempt: the connect time-out.
    arguments.SetInt(GRPC_ARG_MIN_RECONNECT_BACKOFF_MS,
        static_cast<int>(std::chrono::milliseconds(LocalClientChannel::kConnectTimeout).count()));
    // Each channel gets its own connection: a new channel must not inherit the back-off of a
    // connection to a node agent that has since been restarted.
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    const std::string target = std::string(kLocalHost) + ":" + std::to_string(port);
    return createTlsChannel(TlsChannelConfig{target, credentials.caCertificate,
                                credentials.clientCertificate, credentials.clientKey, credentials.authority},
        std::move(arguments));
}

} // namespace

LocalClientChannel::LocalClientChannel(const LocalChannelCredentials& credentials, int port)
    : GrpcChannel(makeChannel(credentials, port)), port_(port)
{
}

void LocalClientChannel::terminate()
{
    terminated_.store(true);
    GrpcChannel::terminate(localChannelTerminationStatus());
}

void LocalClientChannel::throwCallFailure(const grpc::Status& status) const
{
    throwLocalCallFailure(status, terminated());
}

} // namespace tolvane
