#pragma once

// The demo's goals as the node agent keeps them: the agent project's one weekly goal to begin with;
// goals made, redefined and moved between states are listed by project (and state) from then on.
// A change names the version it was made from and is refused once the goal has moved on.
//
//   serveDemoGoals(goals, kDemoAgentProjectId);

#include "testing/fake_llm/fake_goal_service.h"

#include <string>

namespace tolvane::test {

void serveDemoGoals(FakeGoalService& goals, const std::string& agentProjectId);

} // namespace tolvane::test
