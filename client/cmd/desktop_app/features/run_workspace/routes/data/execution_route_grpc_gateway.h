#pragma once

// The route listing over ListExecutionRoutesForRun: 100 receipts a page, 15 s per page, the
// authority's profile, space and revision as the read authority. The listing must be consistent
// (canonical operation ids, one receipt per operation, cursors that strictly advance); each
// receipt is then verified by mapExecutionRouteReceipt from its received bytes, which is why the
// pages are read as raw bytes rather than through the generated reply type alone.

#include "core/services/base_grpc_service.h"
#include "features/run_workspace/routes/data/execution_route_gateway.h"

#include "brivanta/facade/route/route.pb.h"

#include <chrono>

namespace tolvane {

class ExecutionRouteGrpcGateway : public BaseGrpcService, public ExecutionRouteGateway {
public:
    static constexpr const char* kListExecutionRoutesForRun =
        "/brivanta.facade.route.ExecutionRouteService/ListExecutionRoutesForRun";
    static constexpr std::chrono::seconds kPageTimeout{15};
    static constexpr int kPageSize = 100;
    // A node agent whose cursors never end is cut off here.
    static constexpr int kMaxPages = 1000;

    using BaseGrpcService::BaseGrpcService;

    QCoro::Task<QList<ExecutionRouteReceiptView>> listForRun(ExecutionRouteAuthority authority) override;

protected:
    QString serviceName() const override { return QStringLiteral("ExecutionRouteGrpcGateway"); }

private:
    QCoro::Task<QList<ExecutionRouteReceiptView>> readAll(ExecutionRouteAuthority authority);
    QCoro::Task<QByteArray> readPage(brivanta::facade::route::ListExecutionRoutesForRunRequest request);
};

}  // namespace tolvane
