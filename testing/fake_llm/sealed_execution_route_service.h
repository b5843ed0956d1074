#pragma once

// A node agent's execution route service that answers every run with sealed receipts decided
// under the authority the request names: a finished local route, a local route still running and
// a paid route of the explicit distributed pool. For the demo and for end-to-end tests; the
// scripted FakeExecutionRouteService (fake_services) covers the failure cases.

#include "testing/fake_llm/route_receipt_builder.h"

#include "brivanta/facade/route/route.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

class SealedExecutionRouteService final : public route::ExecutionRouteService::Service {
public:
    grpc::Status ListExecutionRoutesForRun(grpc::ServerContext* context,
        const route::ListExecutionRoutesForRunRequest* request,
        route::ListExecutionRoutesForRunResponse* response) override;

    std::vector<route::ListExecutionRoutesForRunRequest> requests() const;

private:
    mutable std::mutex mutex_;
    std::vector<route::ListExecutionRoutesForRunRequest> requests_;
};

}  // namespace tolvane::test
