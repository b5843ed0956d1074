#pragma once

// The managed-compute egress ask of a tool approval: a retrieval step (embedding or rerank) that
// a run wants to send to a LAN compute node. It holds its own frozen copy of the request.
//
//   RunManagedComputeEgress egress(details.managed_compute_egress());
//   if (!egress.isComplete()) ... // the approval is not offered at all

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/route/route.pb.h"

#include <QString>

#include <memory>

namespace tolvane {

class RunManagedComputeEgress {
public:
    explicit RunManagedComputeEgress(const brivanta::facade::route::ManagedComputeEgressRequest& request);

    QString runId() const;
    CapabilityRoutingScope scope() const;
    QString nodeId() const;
    QString replicaId() const;
    QString modelId() const;
    QString modelRevision() const;
    bool isEmbedding() const;
    bool isComplete() const;

    const brivanta::facade::route::ManagedComputeEgressRequest& request() const { return *request_; }

private:
    // Shared and never changed, so copies of the approval record share one frozen request.
    std::shared_ptr<const brivanta::facade::route::ManagedComputeEgressRequest> request_;
};

} // namespace tolvane
