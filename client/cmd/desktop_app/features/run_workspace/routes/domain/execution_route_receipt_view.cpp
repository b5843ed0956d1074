/*
 * Tells finished receipts from open ones, for a single receipt and for a whole list.
 */
#include "features/run_workspace/routes/domain/execution_route_receipt_view.h"

#include <algorithm>

namespace tolvane {

bool ExecutionRouteReceiptView::isTerminal() const
{
    switch (state) {
    case RouteReceiptState::succeeded:
    case RouteReceiptState::failed:
    case RouteReceiptState::cancelled:
    case RouteReceiptState::timedOut:
    // An unknown result is final too: no further change is awaited.
    case RouteReceiptState::resultUnknown: return true;
    case RouteReceiptState::reserving:
    case RouteReceiptState::resolved:
    case RouteReceiptState::running: return false;
    }
    // A value outside the enumerators counts as open.
    return false;
}

bool ExecutionRouteViewState::hasNonTerminal() const
{
    // An empty list gives false.
    return std::any_of(receipts.begin(), receipts.end(),
                       [](const ExecutionRouteReceiptView& receipt) { return !receipt.isTerminal(); });
}

}  // namespace tolvane
