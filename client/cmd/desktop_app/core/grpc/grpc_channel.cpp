/*
 * Holds a gRPC channel beside its call registry; whether it is terminated is read from the
 * registry's refusal status.
 */
#include "core/grpc/grpc_channel.h"

namespace tolvane {

GrpcChannel::GrpcChannel(std::shared_ptr<grpc::Channel> channel) : channel_(std::move(channel)) {}

void GrpcChannel::terminate(const grpc::Status& status)
{
    calls_.terminateAll(status);
}

bool GrpcChannel::isTerminated() const
{
    return calls_.refusal().has_value();
}

} // namespace tolvane
