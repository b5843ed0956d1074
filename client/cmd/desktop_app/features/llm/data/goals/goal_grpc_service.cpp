/*
 * Generates the single goal calls from the TOLVANE_GOAL_CALLS table and adds listAllGoals, which
 * follows page tokens to gather a project's goals across pages.
 */
#include "features/llm/data/goals/goal_grpc_service.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/common/page_token_listing.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string goalMethod(const char* name)
{
    return std::string("/brivanta.facade.llm.GoalService/") + name;
}

} // namespace

GoalGrpcService& GoalGrpcService::instance()
{
    static GoalGrpcService service(NodeAgentConnector::instance());
    return service;
}

#define TOLVANE_DEFINE_GOAL_CALL(...) TOLVANE_LLM_DEFINE_CALL(GoalGrpcService, goalMethod, __VA_ARGS__)
TOLVANE_GOAL_CALLS(TOLVANE_DEFINE_GOAL_CALL)
#undef TOLVANE_DEFINE_GOAL_CALL

QCoro::Task<std::vector<llm::Goal>> GoalGrpcService::listAllGoals(std::string projectId) const
{
    requireNotBlank(projectId, "project id is empty");
    llm::ListGoalsRequest request;
    request.set_project_id(std::move(projectId));
    request.set_page_size(kGoalPageSize);
    // The fetcher owns a copy of the request and rewrites only its page token, so the project id
    // and page size stay the same for the whole listing. It is mutable because a by-value capture
    // is otherwise const.
    auto listing = readTokenPages<llm::Goal>(
        [this, request](const std::string& token) mutable {
            request.set_page_token(token);
            return listGoals(request, kPageTimeout);
        },
        [](const llm::ListGoalsResponse& page) -> const auto& { return page.goals(); },
        BlankPageToken::fails, {"listGoals", "goal"});
    co_return co_await listing;
}

} // namespace tolvane
