#pragma once

// New and revised goal definitions. An update replaces the whole definition, so every field is
// sent each time; criteria travel as definitions only.

#include "brivanta/facade/llm/goals.pb.h"

#include <google/protobuf/timestamp.pb.h>

#include <QString>

#include <map>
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

    // Pause, resume or cancel, with a fresh request id and the goal's version as last read. Throws
    // LlmRequestError for any other status: completing goes through complete().
    static llm::SetGoalStatusRequest setStatus(const llm::Goal& goal, llm::GoalStatus status);
    // Completes the goal with a verified outcome: every criterion of the goal satisfied, verified
    // by the system only where the system already evaluated it satisfied, with the user's trimmed
    // summary and evidence text (by criterion id) and the evaluation's artifacts and runs.
    static llm::SetGoalStatusRequest complete(const llm::Goal& goal, const QString& summary,
        const std::map<std::string, QString>& evidenceByCriterion = {});

    // A definition beside its evaluation (nothing when none has the definition's id).
    struct CriterionLine {
        llm::GoalCriterion definition;
        std::optional<llm::GoalCriterion> evaluation;
    };
    // The evaluated list of the outcome when it holds any, else that of the progress, joined to
    // the definitions by criterion id (an evaluation without an id matches none); a goal without
    // definitions shows its evaluated list as it stands.
    static std::vector<CriterionLine> criteriaShown(const llm::Goal& goal);
};

} // namespace tolvane
