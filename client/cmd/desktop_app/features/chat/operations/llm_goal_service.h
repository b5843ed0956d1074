#pragma once

// The engine's goal operations and the guidance of a running run. Goal changes carry the
// version the caller last saw and a fresh request id; guidance carries the run's version and the
// end of its event log as read just before sending.
//
//   LlmGoalService& goals = LLMGrpcService::instance().goals();
//   GoalRuntime paused = co_await goals.setGoalStatus(goal, GoalRuntimeStatus::paused);

#include "features/chat/operations/goal_gateway.h"
#include "features/chat/operations/goal_runtime.h"

#include "features/llm/data/goals/goal_grpc_service.h"
#include "features/llm/data/runs/run_grpc_service.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace tolvane {

// What a goal is made of, as the goal editor hands it over.
struct GoalDraft {
    QString objective;
    std::vector<GoalRuntimeCriterion> criteria;   // those with a blank description are not sent
    std::vector<GoalRuntimeConstraint> constraints;
    GoalRuntimeBudget budget;
    GoalRuntimePriority priority = GoalRuntimePriority::normal;
    std::optional<QDateTime> deadline;
    GoalPermissionProfile permissionProfile;
};

class LlmGoalService : public GoalGateway {
public:
    static constexpr std::chrono::seconds kCallTimeout{15};

    explicit LlmGoalService(const ChannelProvider& channels);

    QCoro::Task<std::vector<GoalRuntime>> listGoals(std::string projectId) override;
    QCoro::Task<GoalRuntime> createGoal(std::string projectId, GoalDraft draft) override;
    QCoro::Task<GoalRuntime> updateGoal(GoalRuntime goal, GoalDraft draft, bool unattendedContinuationEnabled) override;
    QCoro::Task<GoalRuntime> setGoalStatus(GoalRuntime goal, GoalRuntimeStatus status,
        std::optional<GoalCompletion> completion = std::nullopt) override;

    QCoro::Task<RunGuidanceRuntime> guideRun(std::string runId, QString content, RunGuidanceRuntimeMode mode,
        std::vector<llm::Attachment> attachments = {});
    QCoro::Task<std::vector<RunGuidanceRuntime>> listRunGuidance(std::string runId);

private:
    const ChannelProvider& channels_;
    GoalGrpcService goals_;
    RunGrpcService runs_;
};

} // namespace tolvane
