#pragma once

// Approval requests of each kind whose host metadata passes every evidence check; tests break one
// field at a time, and the fake node agent raises them on request.

#include "brivanta/facade/notification/notification.pb.h"

namespace tolvane::test {

brivanta::facade::notification::ApprovalEvent sampleTerminalApproval();
brivanta::facade::notification::ApprovalEvent sampleToolCallApproval();
brivanta::facade::notification::ApprovalEvent sampleLifecycleHookApproval();

} // namespace tolvane::test
