/*
 * Defines the provider; its holder is made without a run id.
 */
#include "features/chat/state/active_execution_run.h"

namespace tolvane {

const NotifierProvider<ActiveExecutionRunIdHolder> activeExecutionRunIdProvider{
    "activeExecutionRunIdProvider", [](Ref&) { return std::make_unique<ActiveExecutionRunIdHolder>(); }};

} // namespace tolvane
