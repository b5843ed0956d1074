/*
 * Hands the fixed radius and inset to the shared card frame.
 */
#include "features/run_workspace/routes/presentation/execution_route_card.h"

namespace tolvane {

ExecutionRouteCard::ExecutionRouteCard(QWidget* parent) : LowSurfaceCardFrame(kRadius, kInset, parent) {}

}  // namespace tolvane
