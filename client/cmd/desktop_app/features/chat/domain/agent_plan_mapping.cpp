/*
 * Copies a published plan message field by field into the app's record, converting strings on the
 * way and keeping the steps in the order they arrive.
 */
#include "features/chat/domain/agent_plan_mapping.h"

#include "core/utils/enum_fallback.h"
#include "features/chat/domain/proto_text.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;
using ProtoText::text;

AgentPlan mapAgentPlan(const llm::AgentPlan& message)
{
    AgentPlan plan;
    plan.objective = text(message.objective());
    for (const auto& step : message.steps()) {
        // Filled by position, so the order must follow AgentPlanStep's members. Swapping two of
        // its strings there would still compile and put the texts in the wrong fields.
        plan.steps.append({step.step_number(), text(step.description()), text(step.tool_name()),
            enumOrUnspecified(step.status(), AgentPlanStepStatus::skipped),
            QList<int>(step.depends_on().begin(), step.depends_on().end()), step.read_only(),
            text(step.expected_output())});
    }
    plan.needClarification = message.need_clarification();
    plan.clarificationQuestions = ProtoText::texts(message.clarification_questions());
    plan.assumptions = ProtoText::texts(message.assumptions());
    plan.successCriteria = ProtoText::texts(message.success_criteria());
    return plan;
}

} // namespace tolvane
