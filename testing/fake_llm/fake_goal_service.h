/*
 * Stands in for GoalService in tests by handing each RPC, with its context, request and response,
 * to the ScriptedCall of the same name. That member fills the response, and its status becomes the
 * RPC's result. No goals are stored: a created goal appears in a later list only if the test
 * scripts that list reply too.
 */
#pragma once

// The node agent's goal service, scripted per test: each method answers from its queue in order and
// keeps the requests it received (ScriptedCall).

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/llm/goals.grpc.pb.h"

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

class FakeGoalService final : public llm::GoalService::Service {
public:
    // Creating, updating and setting the status all answer with GoalResponse, yet each has its own
    // queue, so push the reply on the member for the call under test.
    ScriptedCall<llm::CreateGoalRequest, llm::GoalResponse> createGoal;
    ScriptedCall<llm::ListGoalsRequest, llm::ListGoalsResponse> listGoals;
    ScriptedCall<llm::UpdateGoalRequest, llm::GoalResponse> updateGoal;
    ScriptedCall<llm::SetGoalStatusRequest, llm::GoalResponse> setGoalStatus;

    grpc::Status CreateGoal(grpc::ServerContext* context, const llm::CreateGoalRequest* request,
        llm::GoalResponse* response) override
    {
        return createGoal.serve(context, request, response);
    }
    grpc::Status ListGoals(grpc::ServerContext* context, const llm::ListGoalsRequest* request,
        llm::ListGoalsResponse* response) override
    {
        return listGoals.serve(context, request, response);
    }
    grpc::Status UpdateGoal(grpc::ServerContext* context, const llm::UpdateGoalRequest* request,
        llm::GoalResponse* response) override
    {
        return updateGoal.serve(context, request, response);
    }
    grpc::Status SetGoalStatus(grpc::ServerContext* context, const llm::SetGoalStatusRequest* request,
        llm::GoalResponse* response) override
    {
        return setGoalStatus.serve(context, request, response);
    }
};

} // namespace tolvane::test
