#include "features/llm/data/goals/goal_grpc_service.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/common/page_token_listing.h"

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
    auto call = callRequiring<llm::CreateGoalRequest, llm::GoalResponse>(
        method("CreateGoal"), std::move(request), &llm::GoalResponse::has_goal, timeout);
    co_return co_await call;
}

QCoro::Task<llm::ListGoalsResponse> GoalGrpcService::listGoals(
    llm::ListGoalsRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::ListGoalsRequest, llm::ListGoalsResponse>(
        method("ListGoals"), std::move(request), timeout);
    co_return co_await call;
}

QCoro::Task<std::vector<llm::Goal>> GoalGrpcService::listAllGoals(std::string projectId) const
{
    requireNotBlank(projectId, "project id is empty");
    llm::ListGoalsRequest request;
    request.set_project_id(std::move(projectId));
    request.set_page_size(kGoalPageSize);
    auto listing = readTokenPages<llm::Goal>(
        [this, request](const std::string& token) mutable {
            request.set_page_token(token);
            return listGoals(request, kPageTimeout);
        },
        [](const llm::ListGoalsResponse& page) -> const auto& { return page.goals(); },
        BlankPageToken::fails, {"listGoals", "goal"});
    co_return co_await listing;
}

QCoro::Task<llm::GoalResponse> GoalGrpcService::updateGoal(
    llm::UpdateGoalRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::UpdateGoalRequest, llm::GoalResponse>(
        method("UpdateGoal"), std::move(request), &llm::GoalResponse::has_goal, timeout);
    co_return co_await call;
}

QCoro::Task<llm::GoalResponse> GoalGrpcService::setGoalStatus(
    llm::SetGoalStatusRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::SetGoalStatusRequest, llm::GoalResponse>(
        method("SetGoalStatus"), std::move(request), &llm::GoalResponse::has_goal, timeout);
    co_return co_await call;
}

} // namespace tolvane
