#pragma once

// New and revised goal definitions. An update replaces the whole definition, so every field is
// sent each time; criteria travel as definitions only.

#include "brivanta/facade/llm/goals.pb.h"

#include <google/protobuf/timestamp.pb.h>

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct GoalDefinition {
    QString objective;
    std::vector<llm::GoalCriterion> criteria;
    llm::GoalBudget budget;
    llm::GoalPriority priority = llm::GoalPriority{};
    std::vector<llm::GoalConstraint> constraints;
    std::optional<google::protobuf::Timestamp> deadline;
    llm::AgentPermissionProfileRef permissionProfile;
    bool unattendedContinuationEnabled = false;
};

class GoalRequests {
public:
    static constexpr const char* kRevisionReason = "Goal definition updated by the user.";

    // `criterionId`, the trimmed description, the verification and a set system verifier only;
    // criteria with a blank description are left out.
    static std::vector<llm::GoalCriterion> criterionDefinitions(const std::vector<llm::GoalCriterion>& criteria);
    static llm::CreateGoalRequest create(const std::string& projectId, const GoalDefinition& definition);
    // `goal` is the goal as last read: its id, version and, without a new one, its deadline.
    static llm::UpdateGoalRequest update(const llm::Goal& goal, const GoalDefinition& definition);
};

} // namespace tolvane
