// Project changes as the app sends them: only the given fields, clear flags for empty selections,
// the settings dialog's agent and reviewer configuration, and purges whose retry repeats its id.

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/projects/project_requests.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(ProjectRequests, ANewProjectCarriesOnlyWhatItsCallerGave)
{
    // The title is trimmed, and the missing workspace leaves the path empty. The three message
    // fields are tested for presence, because an empty message that was sent would still count as
    // given.
    const auto plain = ProjectRequests::create({QStringLiteral(" Work "), "provider", std::nullopt, false});
    EXPECT_EQ(plain.title(), "Work");
    EXPECT_EQ(plain.provider_id(), "provider");
    EXPECT_TRUE(plain.workspace_path().empty());
    EXPECT_FALSE(plain.has_settings() || plain.has_agent_config() || plain.has_approval_reviewer());
    // The last argument turns on agent mode, and a given workspace path is passed on as it stands.
    const auto agent = ProjectRequests::create({QStringLiteral("W"), "p", QStringLiteral("/tmp/w"), true});
    EXPECT_EQ(agent.agent_mode(), llm::AGENT_MODE_AGENT);
    EXPECT_EQ(agent.workspace_path(), "/tmp/w");
}

TEST(ProjectRequests, SelectionsAndSingleChangesCarryOnlyThemselves)
{
    // An empty repeated field looks the same on the wire as one never set, so emptying a selection
    // needs its own flag. Clearing tools must leave the skills flag alone.
    const auto cleared = ProjectRequests::tools("p", {});
    EXPECT_TRUE(cleared.should_clear_selected_tool_ids());
    EXPECT_EQ(cleared.selected_tool_ids_size(), 0);
    EXPECT_FALSE(cleared.should_clear_selected_skill_ids());
    // A selection that has entries speaks for itself and must not also ask for a clear.
    const auto chosen = ProjectRequests::skills("p", {"s1"});
    EXPECT_FALSE(chosen.should_clear_selected_skill_ids());
    EXPECT_EQ(chosen.selected_skill_ids_size(), 1);
    const auto renamed = ProjectRequests::rename("p", QStringLiteral(" New "));
    EXPECT_EQ(renamed.title(), "New");
    EXPECT_FALSE(renamed.has_provider_id() || renamed.has_system_prompt() || renamed.has_settings());
    EXPECT_TRUE(ProjectRequests::provider("p", "q").has_provider_id());
    // A blank project id is refused with an exception before any request exists.
    EXPECT_THROW(ProjectRequests::rename(" ", QStringLiteral("x")), LlmRequestError);
}

TEST(ProjectRequests, TheSettingsDialogSendsItsFieldsTogether)
{
    ProjectSettingsChange change;
    // Temperature is 0.0 on purpose: zero is a real choice, so the field must be present and not
    // be taken for unset.
    change.settings = {0.0F, 2048, 0.0F, 0.0F, 30};
    change.maxSteps = 10;
    change.summaryStyle = QStringLiteral("concise");
    change.reviewerProviderId = "ollama";
    const auto request = ProjectRequests::settings("p", change);
    EXPECT_TRUE(request.settings().has_temperature());
    EXPECT_EQ(request.agent_config().max_steps(), 10);
    // The planning provider was left out of the change, so its id is sent empty.
    EXPECT_TRUE(request.agent_config().planning_provider_id().empty());
    EXPECT_EQ(request.approval_reviewer().mode(), llm::APPROVAL_REVIEWER_MODE_LOOPBACK_OLLAMA);
    EXPECT_EQ(request.approval_reviewer().provider_id(), "ollama");
    EXPECT_FALSE(request.has_title());

    // Without a reviewer provider the request states DISABLED outright, and no earlier provider id
    // remains in it.
    change.reviewerProviderId.reset();
    const auto disabled = ProjectRequests::settings("p", change);
    EXPECT_EQ(disabled.approval_reviewer().mode(), llm::APPROVAL_REVIEWER_MODE_DISABLED);
    EXPECT_TRUE(disabled.approval_reviewer().provider_id().empty());

    // Both 0 and 51 steps are refused, while 10 passed above. Each round alters a fresh copy, so
    // the step count alone can cause the throw.
    for (int steps : {0, 51}) {
        auto wrong = change;
        wrong.maxSteps = steps;
        EXPECT_THROW(ProjectRequests::settings("p", wrong), LlmRequestError) << steps;
    }
    // Copied from the valid change, so only the unknown style can be what is refused.
    auto style = change;
    style.summaryStyle = QStringLiteral("verbose");
    EXPECT_THROW(ProjectRequests::settings("p", style), LlmRequestError);
}

TEST(ProjectPurges, KeepIsProposedAndARetryRepeatsItsId)
{
    llm::Project project;
    project.set_project_id("p");
    // A project whose workspace has no ownership set is offered KEEP alone.
    EXPECT_EQ(ProjectRequests::offeredDispositions(project),
        std::vector<llm::ProjectWorkspaceDisposition>{llm::PROJECT_WORKSPACE_DISPOSITION_KEEP});
    ProjectPurges purges;
    // Deletion is refused until the workspace is marked as managed, which the next step does.
    EXPECT_THROW(purges.request(project, llm::PROJECT_WORKSPACE_DISPOSITION_DELETE_MANAGED), LlmRequestError);
    project.mutable_workspace()->set_ownership(llm::WORKSPACE_OWNERSHIP_MANAGED);
    const auto first = purges.request(project, llm::PROJECT_WORKSPACE_DISPOSITION_DELETE_MANAGED);
    EXPECT_TRUE(first.confirmed());
    // The id belongs to the project's pending purge, not to the disposition: asking again with
    // KEEP after DELETE_MANAGED still repeats the first id.
    EXPECT_EQ(purges.request(project, llm::PROJECT_WORKSPACE_DISPOSITION_KEEP).request_id(), first.request_id());
    // Completion ends the pending purge, so the next request for the same project gets a new id.
    purges.completed("p");
    EXPECT_NE(purges.request(project, llm::PROJECT_WORKSPACE_DISPOSITION_KEEP).request_id(), first.request_id());

    llm::ProjectPurgeReport report;
    // A partial purge does not count as purged; of the two statuses tried, only COMPLETED does.
    report.set_status(llm::PROJECT_PURGE_STATUS_PARTIAL);
    EXPECT_FALSE(ProjectRequests::isPurged(report));
    report.set_status(llm::PROJECT_PURGE_STATUS_COMPLETED);
    EXPECT_TRUE(ProjectRequests::isPurged(report));
}

} // namespace
} // namespace tolvane
