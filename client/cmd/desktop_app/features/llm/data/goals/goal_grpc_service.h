#pragma once

// The node agent's service for goals that runs work towards.
// A change counts only with the goal it returns. Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/goals.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The calls that send the request and check the reply, nothing more: one row each
// (see TOLVANE_LLM_DECLARE_CALL).
#define TOLVANE_GOAL_CALLS(CALL)                                                                                 \
    CALL(createGoal, CreateGoal, CreateGoalRequest, GoalResponse, kDefaultTimeout, Requiring, has_goal)          \
    CALL(listGoals, ListGoals, ListGoalsRequest, ListGoalsResponse, kDefaultTimeout, Checked)                    \
    CALL(updateGoal, UpdateGoal, UpdateGoalRequest, GoalResponse, kDefaultTimeout, Requiring, has_goal)          \
    CALL(setGoalStatus, SetGoalStatus, SetGoalStatusRequest, GoalResponse, kDefaultTimeout, Requiring, has_goal)

class GoalGrpcService : public AgentFacadeService {
public:
    static GoalGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    TOLVANE_GOAL_CALLS(TOLVANE_LLM_DECLARE_CALL)

    static constexpr int kGoalPageSize = 100;
    static constexpr std::chrono::seconds kPageTimeout{15};
    // Every goal of the project, whatever its status, 100 a page to the end of the listing.
    // Throws LlmRequestError for a blank project id; nothing is sent then.
    QCoro::Task<std::vector<llm::Goal>> listAllGoals(std::string projectId) const;

protected:
    QString serviceName() const override { return QStringLiteral("GoalGrpcService"); }
};

} // namespace tolvane
