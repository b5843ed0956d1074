// The sections the run workspace shows for a run's helpers, in English: sub-agents of each state,
// a memory candidate under review and connector actions of each state. What the run itself
// wrote (a goal, an activity, a memory) is English here too.

#include "agents_fixture.h"

#include "features/run_workspace/agents/project_memory_review_section.h"
#include "features/run_workspace/agents/run_workspace_connector_actions.h"
#include "features/run_workspace/agents/run_workspace_sub_agent_tile.h"

#include "testing/themed_placement/shown_texts.h"

namespace tolvane::test {
namespace {

// Both texts go through fromLatin1, so callers must pass plain Latin-1 literals. An empty activity
// gives an empty lastActivity, as the pending and completed agents have.
RunSubAgent englishAgent(const char* id, RunSubAgentStatus status, const char* activity)
{
    RunSubAgent made;
    made.subAgentId = QString::fromLatin1(id);
    made.runId = QStringLiteral("run-1");
    made.role = QStringLiteral("researcher");
    made.goal = QStringLiteral("Compare competitor pricing");
    made.status = status;
    made.lastActivity = QString::fromLatin1(activity);
    return made;
}

llm::ConnectorActionAuditRecord englishAction(const std::string& id, llm::ConnectorActionState state,
    llm::ConnectorActionApprovalState approval)
{
    llm::ConnectorActionAuditRecord made;
    llm::ConnectorAction& action = *made.mutable_action();
    action.set_action_id(id);
    // The request and approval ids are derived from the action id, so "failed" gives
    // "prepare-failed" and "approval-failed", and no two actions here share one.
    action.set_request_id("prepare-" + id);
    action.set_run_id("run-1");
    action.set_integration_id("mail-work");
    action.set_operation(llm::AGENT_INTEGRATION_OPERATION_SEND);
    action.mutable_target()->set_resource_id("inbox/drafts/42");
    action.set_approval_id("approval-" + id);
    action.set_state(state);
    // The digest is raw bytes, not hex text, and the explicit length fixes it at three bytes.
    action.set_action_sha256(std::string("\x01\xab\xff", 3));
    made.set_approval_state(approval);
    return made;
}

class AgentsInEnglishTest : public AgentsTest {
protected:
    void SetUp() override
    {
        AgentsTest::SetUp();
        // The table is swapped after the base set-up and before a test body mounts anything, so
        // the widgets are built with English texts. waitForTask finishes the load first, because
        // the table is needed at once.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
        ChatProject project;
        project.id = QStringLiteral("proj-1");
        project.title = QStringLiteral("Quarterly report");
        container.read(currentProjectProvider).setProject(project);
    }
};

TEST_F(AgentsInEnglishTest, SubAgentsMemoryReviewAndConnectorActionsShowNoChineseText)
{
    // One tile for each of four states, all left mounted. Two have an activity and two have none,
    // so both forms of the tile are part of the later scan.
    for (const auto& [id, status, activity] : {std::tuple{"running", RunSubAgentStatus::running, "Reading the price list"},
             std::tuple{"pending", RunSubAgentStatus::pending, ""}, std::tuple{"completed", RunSubAgentStatus::completed, ""},
             std::tuple{"failed", RunSubAgentStatus::failed, "Timed out"}})
        mount(new RunWorkspaceSubAgentTile(container, subAgentGateway, englishAgent(id, status, activity), 7));

    ProjectMemory memory;
    memory.id = QStringLiteral("m-1");
    memory.text = QStringLiteral("Reports are written in English");
    memory.targetText = QStringLiteral("Report language");
    memory.evidenceText = QStringLiteral("The user asked for English twice");
    memory.trust = ProjectMemoryTrust::candidate;
    memory.status = ProjectMemoryStatus::active;
    memory.origin = ProjectMemoryOrigin::assistantOutput;
    memory.updatedAt = 1'766'000'123;
    // The change callback is empty because the test presses no button on the card.
    mount(new ProjectMemoryReviewSection(container, {memory}, [] {}));

    // Two actions share the state waiting for approval and differ in the approval itself, since
    // that pair decides which note a card shows.
    mount(new RunWorkspaceConnectorActions(container,
        {englishAction("prepared", llm::CONNECTOR_ACTION_STATE_PREPARED, llm::CONNECTOR_ACTION_APPROVAL_STATE_UNSPECIFIED),
            englishAction("waiting", llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL, llm::CONNECTOR_ACTION_APPROVAL_STATE_PENDING),
            englishAction("approved", llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL, llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED),
            englishAction("failed", llm::CONNECTOR_ACTION_STATE_FAILED, llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED)}));

    // The scan runs once, after the last mount, so it covers tiles, memory card and connector
    // cards together. A widget mounted below this line would go unchecked.
    const QStringList chinese = chineseTextsShown(placed.view());
    // On failure the message lists the texts found, one to a line. The check does not stop the
    // test, so the picture is still taken.
    EXPECT_TRUE(chinese.isEmpty()) << chinese.join(QLatin1Char('\n')).toStdString();
    shoot(QStringLiteral("en"));
}

} // namespace
} // namespace tolvane::test
