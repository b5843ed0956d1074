/*
 * Checks how mapAgentPlan turns a protobuf plan into the app's AgentPlan. Each test fills an
 * llm::AgentPlan, maps it and compares the result with Qt values. An empty message must equal a
 * default-constructed plan, and a filled one must keep its texts, its step order and its
 * dependency lists. A status number the app has no state for must come out as unspecified rather
 * than upset the mapping.
 */
#include "features/chat/domain/agent_plan_mapping.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

TEST(AgentPlanMapping, AnEmptyPlanHasEmptyLists)
{
    const auto plan = mapAgentPlan(llm::AgentPlan());
    EXPECT_EQ(plan, AgentPlan{});
    EXPECT_TRUE(plan.steps.isEmpty() && plan.clarificationQuestions.isEmpty() && plan.assumptions.isEmpty()
        && plan.successCriteria.isEmpty());
}

TEST(AgentPlanMapping, StepsKeepTheirOrderNumbersAndKnownStates)
{
    llm::AgentPlan message;
    message.set_objective("ship");
    message.set_need_clarification(true);
    message.add_clarification_questions("which branch?");
    message.add_assumptions("tests pass");
    message.add_success_criteria("released");
    // The numbers run 3, 1, 1, 2, 5, 4, 6, unsorted and with a repeat, so a mapper that sorted,
    // renumbered or merged steps would fail the comparison by index below.
    const struct {
        int number;
        int status;
        AgentPlanStepStatus want;
    } steps[] = {
        {3, llm::AGENT_PLAN_STEP_STATUS_SKIPPED, AgentPlanStepStatus::skipped},
        {1, llm::AGENT_PLAN_STEP_STATUS_PENDING, AgentPlanStepStatus::pending},
        {1, llm::AGENT_PLAN_STEP_STATUS_RUNNING, AgentPlanStepStatus::running},
        {2, llm::AGENT_PLAN_STEP_STATUS_COMPLETED, AgentPlanStepStatus::completed},
        {5, llm::AGENT_PLAN_STEP_STATUS_FAILED, AgentPlanStepStatus::failed},
        {4, 0, AgentPlanStepStatus::unspecified},
        {6, 99, AgentPlanStepStatus::unspecified},
    };
    for (const auto& s : steps) {
        auto* step = message.add_steps();
        step->set_step_number(s.number);
        step->set_status(static_cast<llm::AgentPlanStepStatus>(s.status));
    }
    // No row has step number 9, and 9 comes before 1, so the dependency list has to pass through
    // without a lookup or a sort.
    message.mutable_steps(0)->add_depends_on(9);
    message.mutable_steps(0)->add_depends_on(1);
    message.mutable_steps(0)->set_read_only(true);
    message.mutable_steps(0)->set_tool_name("grep");

    const auto plan = mapAgentPlan(message);
    EXPECT_EQ(plan.objective, QStringLiteral("ship"));
    EXPECT_TRUE(plan.needClarification);
    EXPECT_EQ(plan.clarificationQuestions, QStringList{QStringLiteral("which branch?")});
    EXPECT_EQ(plan.assumptions, QStringList{QStringLiteral("tests pass")});
    EXPECT_EQ(plan.successCriteria, QStringList{QStringLiteral("released")});
    // Fatal on a mismatch, because the loop indexes the table by the mapped plan's size and a
    // longer plan would read past the table's end.
    ASSERT_EQ(plan.steps.size(), int(std::size(steps)));
    for (int i = 0; i < plan.steps.size(); ++i) {
        EXPECT_EQ(plan.steps[i].stepNumber, steps[i].number) << i;
        EXPECT_EQ(plan.steps[i].status, steps[i].want) << i;
    }
    EXPECT_EQ(plan.steps[0].dependsOn, (QList<int>{9, 1}));
    EXPECT_TRUE(plan.steps[0].readOnly);
    EXPECT_EQ(plan.steps[0].toolName, QStringLiteral("grep"));
}

} // namespace
} // namespace tolvane
