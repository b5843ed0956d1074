/*
 * Answers a fake goal service from a list of goals in memory that starts with one active goal.
 * serveDemoGoals installs four handlers that share one GoalStore, each locking its mutex before
 * touching the list. Changes go through goalToChange, which checks the version the caller read,
 * and each accepted change raises that version. Refusals are reported inside the reply, while the
 * gRPC status stays OK.
 */
#include "testing/fake_llm/demo_goals.h"

#include <google/protobuf/util/time_util.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace tolvane::test {

namespace {

namespace common = brivanta::client::common;
using google::protobuf::util::TimeUtil;

struct GoalStore {
    std::mutex mutex;
    std::vector<llm::Goal> goals;  // oldest first
    // Only ever counts up, so each created goal gets a new id.
    int made = 0;

    // The pointer leads into the vector, so use it only under the lock and before another goal is
    // pushed, which may move the elements.
    llm::Goal* find(const std::string& id)
    {
        const auto found = std::find_if(goals.begin(), goals.end(), [&](const llm::Goal& g) { return g.goal_id() == id; });
        return found == goals.end() ? nullptr : &*found;
    }
};

// Fills only the reply; the handler must still return, and it returns an OK gRPC status so that
// the client reads the error from the message.
void fail(llm::GoalResponse* reply, common::ErrorCode code, const char* message)
{
    reply->set_success(false);
    reply->mutable_error()->set_code(code);
    reply->mutable_error()->set_message(message);
}

// The goal a change names, when it is still at the version the change was made from; else none,
// with why in `reply`.
llm::Goal* goalToChange(GoalStore& store, const std::string& id, std::int64_t expectedVersion, llm::GoalResponse* reply)
{
    // With the goal at version 2, a change made from version 2 gets the goal, while one made from
    // version 1 gets a conflict. The caller must hold the store's lock from this check until its
    // change is done, or two changes could both pass.
    llm::Goal* goal = store.find(id);
    if (!goal)
        fail(reply, common::ERROR_CODE_NOT_FOUND, "goal not found");
    else if (goal->version() != expectedVersion)
        fail(reply, common::ERROR_CODE_CONFLICT, "the goal changed since it was read");
    else
        return goal;
    return nullptr;
}

// Cancelled counts as finished too, so it blocks further status changes and sets a completion time
// just as completed does.
bool finished(llm::GoalStatus status)
{
    return status == llm::GOAL_STATUS_COMPLETED || status == llm::GOAL_STATUS_CANCELLED;
}

} // namespace

void serveDemoGoals(FakeGoalService& goals, const std::string& agentProjectId)
{
    // Each handler captures a copy of this shared pointer, so the store outlives this function and
    // lives as long as the handlers do.
    auto store = std::make_shared<GoalStore>();
    llm::Goal weekly;
    weekly.set_goal_id("demo-goal-1");
    weekly.set_project_id(agentProjectId);
    weekly.set_objective("每周整理一份资料摘要");
    weekly.set_status(llm::GOAL_STATUS_ACTIVE);
    weekly.set_version(1);
    auto* criterion = weekly.add_completion_criteria();
    criterion->set_criterion_id("demo-goal-1-c1");
    criterion->set_description("摘要注明每份资料的来源");
    store->goals.push_back(weekly);

    goals.listGoals.answerWith([store](const llm::ListGoalsRequest& request, llm::ListGoalsResponse* reply) {
        std::lock_guard lock(store->mutex);
        reply->set_success(true);
        for (const llm::Goal& goal : store->goals) {
            // An unspecified status means no filter on it; the project must match either way.
            if (goal.project_id() == request.project_id()
                && (request.status() == llm::GOAL_STATUS_UNSPECIFIED || goal.status() == request.status()))
                *reply->add_goals() = goal;
        }
        return grpc::Status::OK;
    });
    goals.createGoal.answerWith([store](const llm::CreateGoalRequest& request, llm::GoalResponse* reply) {
        // Checked before the lock and the counter, so a refused request uses up no id.
        if (request.objective().empty()) {
            fail(reply, common::ERROR_CODE_MISSING_FIELD, "a goal needs an objective");
            return grpc::Status::OK;
        }
        std::lock_guard lock(store->mutex);
        llm::Goal goal;
        // The first created goal is goal-1, which does not clash with the initial demo-goal-1.
        goal.set_goal_id("goal-" + std::to_string(++store->made));
        goal.set_project_id(request.project_id());
        goal.set_objective(request.objective());
        *goal.mutable_completion_criteria() = request.completion_criteria();
        *goal.mutable_budget() = request.budget();
        goal.set_priority(request.priority());
        *goal.mutable_constraints() = request.constraints();
        // Calling mutable_deadline_at would mark the field as present, so it is called only when
        // there is a deadline to copy.
        if (request.has_deadline_at())
            *goal.mutable_deadline_at() = request.deadline_at();
        *goal.mutable_permission_profile() = request.permission_profile();
        goal.set_status(llm::GOAL_STATUS_ACTIVE);
        goal.set_version(1);
        *goal.mutable_created_at() = TimeUtil::GetCurrentTime();
        *goal.mutable_updated_at() = goal.created_at();
        store->goals.push_back(goal);
        reply->set_success(true);
        *reply->mutable_goal() = goal;
        return grpc::Status::OK;
    });
    goals.updateGoal.answerWith([store](const llm::UpdateGoalRequest& request, llm::GoalResponse* reply) {
        std::lock_guard lock(store->mutex);
        llm::Goal* goal = goalToChange(*store, request.goal_id(), request.expected_version(), reply);
        if (!goal)
            return grpc::Status::OK;
        // An empty objective keeps the old one, and a missing deadline below does the same. The
        // other fields are replaced as a whole: a request without criteria clears them, so callers
        // send the full goal back.
        if (!request.objective().empty())
            goal->set_objective(request.objective());
        *goal->mutable_completion_criteria() = request.completion_criteria();
        *goal->mutable_budget() = request.budget();
        goal->set_unattended_continuation_enabled(request.unattended_continuation_enabled());
        goal->set_priority(request.priority());
        *goal->mutable_constraints() = request.constraints();
        if (request.has_deadline_at())
            *goal->mutable_deadline_at() = request.deadline_at();
        *goal->mutable_permission_profile() = request.permission_profile();
        // Makes any other change based on the version just read fail with a conflict.
        goal->set_version(goal->version() + 1);
        *goal->mutable_updated_at() = TimeUtil::GetCurrentTime();
        reply->set_success(true);
        *reply->mutable_goal() = *goal;
        return grpc::Status::OK;
    });
    goals.setGoalStatus.answerWith([store](const llm::SetGoalStatusRequest& request, llm::GoalResponse* reply) {
        std::lock_guard lock(store->mutex);
        llm::Goal* goal = goalToChange(*store, request.goal_id(), request.expected_version(), reply);
        if (!goal)
            return grpc::Status::OK;
        // Comes after the version check, so an outdated request on an ended goal is told of the
        // conflict, not that the goal has ended.
        if (finished(goal->status())) {
            fail(reply, common::ERROR_CODE_BUSINESS_RULE_FAILED, "the goal has ended");
            return grpc::Status::OK;
        }
        goal->set_status(request.status());
        if (request.has_outcome())
            *goal->mutable_outcome() = request.outcome();
        // Tests the requested status, not the previous one, so the time is set at the step that
        // ends the goal.
        if (finished(request.status()))
            *goal->mutable_completed_at() = TimeUtil::GetCurrentTime();
        goal->set_version(goal->version() + 1);
        *goal->mutable_updated_at() = TimeUtil::GetCurrentTime();
        reply->set_success(true);
        *reply->mutable_goal() = *goal;
        return grpc::Status::OK;
    });
}

} // namespace tolvane::test
