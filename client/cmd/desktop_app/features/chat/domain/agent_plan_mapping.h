#pragma once

// A published plan into the app's record; every field is copied, nothing is validated.

#include "features/chat/domain/agent_plan.h"

#include "brivanta/facade/llm/chat.pb.h"

namespace tolvane {

AgentPlan mapAgentPlan(const brivanta::facade::llm::AgentPlan& message);

} // namespace tolvane
