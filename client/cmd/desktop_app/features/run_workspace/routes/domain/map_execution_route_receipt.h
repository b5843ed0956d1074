#pragma once

// Verifies one route receipt, as the node agent sent it, against the authority it was asked for
// and turns it into the view the section shows:
//
//   ExecutionRouteReceiptView view = mapExecutionRouteReceipt(receiptWire, authority);
//
// The receipt is taken as its received bytes because the seals cover explicit zeros and enum
// numbers that a decoded message no longer shows. Every refusal is an ExecutionRouteFailure with
// protocolViolation; nothing partial is returned.

#include "features/run_workspace/routes/domain/execution_route_authority.h"
#include "features/run_workspace/routes/domain/execution_route_receipt_view.h"

#include <QByteArrayView>

namespace tolvane {

ExecutionRouteReceiptView mapExecutionRouteReceipt(QByteArrayView receiptWire, const ExecutionRouteAuthority& authority);

}  // namespace tolvane
