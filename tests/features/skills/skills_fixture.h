/*
 * Lets skill tests run the real client code over gRPC against scripted services, with nothing
 * replaced above the channel but the install plan review. The free functions build messages, and
 * the fixture queues them as replies, starts the server and binds the providers to clients on its
 * channel. A test queues its replies first, then loads the skills and sets the current project,
 * and afterwards reads the requests the fakes recorded. The translation table is shared beyond the
 * fixture, so it is set before each test and cleared after it.
 */
#pragma once

// The fake node agent's skill, project and thread services behind the real skill source, repository
// sync and project operations; a provider scope that reaches them, a stand-in for the MCP install
// plan review, and a themed window to open the picker in.

#include "features/skills/state/available_skills_notifier.h"
#include "features/skills/picker/mcp_install_plan_prompt.h"
#include "features/skills/state/repo_sync_notifier.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/llm/data/skills/skill_grpc_service.h"
#include "features/chat/projects/project_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_skill_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// Parentheses are needed here: with braces this would be a string of two characters and not 32
// equal bytes.
inline const std::string kDigest(32, '\x5a');

// The title is made from the id, as in "技能 a" for a, so tests can search for it or filter it out.
// The dependencies are taken by value and moved into the message.
inline llm::Skill skill(const std::string& id, llm::SkillCategory category, int tokens,
    std::vector<llm::SkillDependency> dependencies = {})
{
    llm::Skill made;
    made.set_skill_id(id);
    made.set_title("技能 " + id);
    made.set_category(category);
    made.set_token_estimate(tokens);
    for (auto& dependency : dependencies)
        *made.add_dependencies() = std::move(dependency);
    return made;
}

// With no server id the dependency is unbound, and its market entry and tool name are filled in,
// so by default it is one the app may install once its server is reported missing.
inline llm::SkillDependency mcpDependency(const std::string& id, const std::string& serverId = {})
{
    llm::SkillDependency dependency;
    dependency.set_dependency_id(id);
    dependency.mutable_mcp()->set_market_id("market-search");
    dependency.mutable_mcp()->set_server_id(serverId);
    dependency.mutable_mcp()->set_tool_name("search");
    return dependency;
}

// The status gets its own copy of the dependency, so a test can change it there without affecting
// the one given to the skill.
inline llm::SkillDependencyStatus statusOf(const llm::SkillDependency& dependency, llm::SkillDependencyState state,
    llm::SkillDependencyReason reason)
{
    llm::SkillDependencyStatus status;
    *status.mutable_dependency() = dependency;
    status.set_state(state);
    status.set_reason(reason);
    return status;
}

// Ready is what the caller says and is not worked out from the statuses, so a test can also
// combine a report that is not ready with any set of reasons.
inline llm::SkillDependencyInspection inspection(const std::string& skillId, bool ready,
    std::vector<llm::SkillDependencyStatus> statuses, bool approval = false)
{
    llm::SkillDependencyInspection made;
    made.set_skill_id(skillId);
    made.set_ready_for_selection(ready);
    made.set_requires_approval(approval);
    for (auto& status : statuses)
        *made.add_statuses() = std::move(status);
    return made;
}

class SkillsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services are registered before the server starts, and the channel is connected only
        // once there is a running server to reach.
        server.addService(&skillService);
        server.addService(&projectService);
        server.addService(&threadService);
        server.start();
        channels.connectTo(server);
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }

    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // The node agent lists these skills and answers the one inspection with these reports.
    void holdSkills(const std::vector<llm::Skill>& skills, const std::vector<llm::SkillDependencyInspection>& reports)
    {
        // One listing and one inspection reply are queued, so this has to be called before the
        // load that uses them up.
        llm::ListSkillsResponse listed;
        listed.set_success(true);
        for (const auto& s : skills)
            *listed.add_skills() = s;
        skillService.listSkills.pushSuccess(listed);
        llm::InspectSkillDependenciesResponse inspected;
        inspected.set_success(true);
        for (const auto& report : reports)
            *inspected.add_inspections() = report;
        skillService.inspect.pushSuccess(inspected);
    }

    void loadSkills()
    {
        // Waits until the load has ended, so the skills and their reports are there when the next
        // line of the test runs.
        testing::waitForTask(container.read(availableSkillsProvider).load());
    }

    // The id doubles as the title. Tests that confirm the picker use p1, the project that
    // answerProjectUpdates() replies with.
    void setCurrent(const QString& id, QStringList skillIds, QStringList toolIds = {})
    {
        ChatProject project;
        project.id = id;
        project.title = id;
        project.selectedSkillIds = std::move(skillIds);
        project.selectedToolIds = std::move(toolIds);
        container.read(currentProjectProvider).setProject(project);
    }

    void answerProjectUpdates()
    {
        llm::UpdateProjectResponse updated;
        updated.set_success(true);
        updated.mutable_project()->set_project_id("p1");
        // A fallback and not a queued reply, so a test need not know how many updates will be
        // sent.
        projectService.updateProject.setFallback(UnaryReply<llm::UpdateProjectResponse>::success(updated));
    }

    void watchFeedback()
    {
        // The subscription is kept in a member because the messages are wanted for the whole test.
        // The state may hold no event when the callback runs, and such a change is skipped.
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            const auto& event = container.read(appFeedbackProvider).state();
            if (event)
                feedback.append(event->message);
        });
    }

    // Searches the whole window and not just the placed widget, so dialogs opened over it are
    // found too. The result is null when no child has both this name and this type.
    template <class Widget = QWidget>
    Widget* find(const QString& key) const
    {
        return placed.view()->window()->findChild<Widget*>(key);
    }

    // Saves the window beside the test binaries when their folder is known.
    void shoot(const QString& name)
    {
        // Pending layout and paint work is done first, so the picture shows the state the test has
        // just checked.
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        EXPECT_TRUE(saveTestScreenshot(frame, QStringLiteral("model_config_%1.png").arg(name)));
        // A copy in the temporary folder to look at, whatever runs the test.
        frame.save(QDir::temp().absoluteFilePath(QStringLiteral("tolvane_model_config_%1.png").arg(name)));
    }

    // The order of the members matters: the clients are built on the channel, and the container
    // refers to the clients. Destruction runs the other way, so nothing is left pointing at a
    // member that has already gone.
    FakeSkillService skillService;
    FakeProjectService projectService;
    FakeThreadService threadService;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    SkillGrpcService skillGrpc{channels};
    LlmProjectOperations projectOperations{channels};
    LlmThreadOperations threadOperations{channels};
    // What the install plan review answers; none is a cancel.
    std::optional<McpInstallSecrets> reviewAnswer;
    // Each plan that was put up for review, in order, so a test can tell that the user was asked
    // and how often.
    std::vector<llm::MCPServerInstallPlan> reviewed;
    // Only the sources and gateways are replaced. The notifiers above them are the real ones, and
    // so is the path from a click to a request.
    ProviderContainer container{{skillSourceProvider.overrideWithValue(SkillSource::over(skillGrpc)),
        repoSyncSourceProvider.overrideWithValue(RepoSyncSource::over(skillGrpc)),
        projectGatewayProvider.overrideWithValue(&projectOperations),
        threadGatewayProvider.overrideWithValue(&threadOperations),
        mcpInstallPlanPromptProvider.overrideWithValue(McpInstallPlanPrompt(
            [this](QWidget*, llm::MCPServerInstallPlan plan) -> QCoro::Task<std::optional<McpInstallSecrets>> {
                // The plan is recorded before the answer is given, so a cancelled review is
                // counted too.
                reviewed.push_back(plan);
                co_return reviewAnswer;
            }))}};
    // Declared after the container and so released before it.
    Subscription feedbackWatch;
    QStringList feedback;
    // Declared last, so the window and its widgets are destroyed before the container they read
    // from.
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

} // namespace tolvane::test
