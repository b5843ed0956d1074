#pragma once

// The plan an agent run published: an objective and numbered steps, kept in the order sent
// (step numbers are not checked, sorted or renumbered).

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

enum class AgentPlanStepStatus { unspecified, pending, running, completed, failed, skipped };

struct AgentPlanStep {
    int stepNumber = 0;
    QString description;
    QString toolName;
    AgentPlanStepStatus status = AgentPlanStepStatus::unspecified;
    QList<int> dependsOn;
    bool readOnly = false;
    QString expectedOutput;

    friend bool operator==(const AgentPlanStep&, const AgentPlanStep&) = default;
};

struct AgentPlan {
    QString objective;
    QList<AgentPlanStep> steps;
    bool needClarification = false;
    QStringList clarificationQuestions;
    QStringList assumptions;
    QStringList successCriteria;

    friend bool operator==(const AgentPlan&, const AgentPlan&) = default;
};

} // namespace tolvane
