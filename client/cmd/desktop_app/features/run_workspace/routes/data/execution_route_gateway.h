#pragma once

// Reads every verified route receipt of one run. Fails only with ExecutionRouteFailure.
//
//   QCoro::Task<QList<ExecutionRouteReceiptView>> read = gateway->listForRun(authority);
//   QList<ExecutionRouteReceiptView> receipts = co_await read;

#include "features/run_workspace/routes/domain/execution_route_authority.h"
#include "features/run_workspace/routes/domain/execution_route_receipt_view.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tolvane {

class ExecutionRouteGateway {
public:
    virtual ~ExecutionRouteGateway() = default;
    virtual QCoro::Task<QList<ExecutionRouteReceiptView>> listForRun(ExecutionRouteAuthority authority) = 0;
};

}  // namespace tolvane
