/*
 * Sends goal requests to the goal service, one gRPC call per method, and returns the checked reply
 * or lets the call's exception through to the awaiting caller.
 */
#include "features/llm/data/goal_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.GoalService/") + name;
}

} // namespace

GoalGrpcService& GoalGrpcService::instance()
{
    static GoalGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::GoalResponse> GoalGrpcService::createGoal(
    llm::CreateGoalRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::CreateGoalRequest, llm::GoalResponse>(
        method("CreateGoal"), std::move(request), timeout);
}

QCoro::Task<llm::ListGoalsResponse> GoalGrpcService::listGoals(
    llm::ListGoalsRequest request, Timeout timeout) const
{
    // Fetches a single page, the one the request's page token selects; reading further pages is
    // left to the caller.
    co_return co_await callChecked<llm::ListGoalsRequest, llm::ListGoalsResponse>(
        method("ListGoals"), std::move(request), timeout);
}

QCoro::Task<llm::GoalResponse> GoalGrpcService::updateGoal(
    llm::UpdateGoalRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::UpdateGoalRequest, llm::GoalResponse>(
        method("UpdateGoal"), std::move(request), timeout);
}

QCoro::Task<llm::GoalResponse> GoalGrpcService::setGoalStatus(
    llm::SetGoalStatusRequest request, Timeout timeout) const
{
    // Shares the GoalResponse type with createGoal and updateGoal, so a caller can handle all
    // three replies alike.
    co_return co_await callChecked<llm::SetGoalStatusRequest, llm::GoalResponse>(
        method("SetGoalStatus"), std::move(request), timeout);
}

} // namespace tolvane
