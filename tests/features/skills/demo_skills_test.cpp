// The demo's skills as the app reads them: one skill of each kind of dependency, and the web
// search of the research skill installed from its plan.

#include "features/skills/state/available_skills_notifier.h"

#include "features/llm/data/skills/skill_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/demo_skills.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Follows one skill from blocked to selectable: load the list, prepare a plan for its dependency,
// install from that plan, then read the state again.
TEST(DemoSkills, OneSkillIsInstallableAndBecomesSelectable)
{
    DemoSkills demo;
    FakeNodeAgentServer server;
    // The demo registers its skills before the server starts and the channel connects.
    demo.addTo(server);
    server.start();
    tolvane::FakeAgentChannel channels;
    channels.connectTo(server);
    SkillGrpcService skills(channels);
    AvailableSkillsNotifier notifier(SkillSource::over(skills));
    testing::waitForTask(notifier.load());
    const AvailableSkillsState& state = notifier.state();
    ASSERT_EQ(state.skills.size(), 4u);
    std::map<std::string, bool> selectable;
    for (const auto& skill : state.skills)
        selectable[skill.skill_id()] = state.canSelect(skill);
    // Keyed by skill id, so the comparison ignores listing order. Only researcher starts out
    // blocked.
    EXPECT_EQ(selectable, (std::map<std::string, bool>{
                              {"reviewer", true}, {"crm-analyst", true}, {"researcher", false}, {"style-guide", true}}));

    const auto prepared =
        testing::waitForTask(notifier.prepareDependencyInstall(QStringLiteral("researcher"), QStringLiteral("web-search")));
    // The plan is an optional and is dereferenced next, so its absence must stop the test.
    ASSERT_TRUE(prepared.plan.has_value());
    EXPECT_EQ(testing::waitForTask(notifier.installDependency(*prepared.plan, {})), std::nullopt);
    // Picks the skill by position, so this line, unlike the map above, depends on the listing
    // order.
    EXPECT_TRUE(notifier.state().canSelect(notifier.state().skills[2]));
}

} // namespace
} // namespace tolvane::test
