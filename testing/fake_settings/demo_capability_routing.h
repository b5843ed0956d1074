#pragma once

// The demo node agent's capability routing: one policy for any scope, a small cloud catalogue,
// and updates taken only against the current revision (a stale one is refused, as the real node
// agent does).

#include "brivanta/facade/capability/capability.grpc.pb.h"

#include <mutex>

namespace tolvane::test {

class DemoCapabilityRoutingService final : public brivanta::facade::capability::CapabilityRoutingService::Service {
public:
    DemoCapabilityRoutingService();

    grpc::Status GetRoutingPolicy(grpc::ServerContext*, const brivanta::facade::capability::GetRoutingPolicyRequest*,
        brivanta::facade::capability::GetRoutingPolicyResponse* response) override;
    grpc::Status ListCloudTargets(grpc::ServerContext*, const brivanta::facade::capability::ListCloudTargetsRequest* request,
        brivanta::facade::capability::ListCloudTargetsResponse* response) override;
    grpc::Status UpdateRoutingPolicy(grpc::ServerContext*,
        const brivanta::facade::capability::UpdateRoutingPolicyRequest* request,
        brivanta::facade::capability::UpdateRoutingPolicyResponse* response) override;

private:
    std::mutex mutex_;
    brivanta::facade::capability::RoutingPolicy policy_;
};

} // namespace tolvane::test
