#pragma once

// An approval of the run service into the app's record. Pure: unknown enumeration numbers read
// as `unspecified`, except in the lists of risk and review reasons, which leave them out.

#include "features/chat/domain/run_approval.h"

#include "brivanta/facade/llm/runs.pb.h"

namespace tolvane {

RunApproval mapRunApproval(const brivanta::facade::llm::RunApproval& message);

} // namespace tolvane
