// The AI workspace guide's first step (添加工作区) through the project list the sidebar reads: the
// project made for the chosen folder is listed first and made current, the node agent keeps it,
// and deleting it removes it from the next listing.

#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_list_notifier.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/demo_conversation_store.h"
#include "testing/fake_node_agent/pump_until.h"

#include <algorithm>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

class DemoProjects : public DemoAgentTest {
protected:
    // A project list as the sidebar builds one, loaded.
    struct Listing {
        explicit Listing(ProjectGateway& projects, ThreadGateway& threads) : list(projects, threads, current)
        {
            list.build();
        }
        bool loaded() const { return list.state().hasValue(); }
        bool lists(const QString& id) const
        {
            const ProjectList& shown = list.state().value();
            return std::any_of(shown.begin(), shown.end(), [&](const ChatProject& p) { return p.id == id; });
        }

        CurrentProjectNotifier current;
        ProjectListNotifier list;
    };

    LlmProjectOperations projects{channels};
    LlmThreadOperations threads{channels};
};

TEST_F(DemoProjects, AWorkspaceAddedIsListedFirstKeptAndDeletedAsAsked)
{
    QTemporaryDir folder;
    Listing sidebar(projects, threads);
    ASSERT_TRUE(pumpUntil([&] { return sidebar.loaded(); }));
    const std::size_t before = sidebar.list.state().value().size();

    waitForTask(sidebar.list.createProject(QString::fromLatin1(kDemoProviderId), QStringLiteral("客户资料"), folder.path()));
    ASSERT_EQ(sidebar.list.state().value().size(), before + 1);
    const ChatProject made = sidebar.list.state().value().front();
    EXPECT_EQ(made.title, QStringLiteral("客户资料"));
    EXPECT_FALSE(made.threadId.isEmpty());
    ASSERT_NE(sidebar.current.project(), nullptr);
    EXPECT_EQ(sidebar.current.project()->id, made.id);
    const auto stored = waitForTask(projects.getProject(made.id.toStdString()));
    EXPECT_EQ(stored.project().workspace().path(), folder.path().toStdString());

    // The next start lists it too, first.
    Listing reopened(projects, threads);
    ASSERT_TRUE(pumpUntil([&] { return reopened.loaded(); }));
    EXPECT_EQ(reopened.list.state().value().front().id, made.id);

    const auto report = waitForTask(sidebar.list.deleteProject(made.id, QStringLiteral("delete-1"),
        brivanta::facade::llm::PROJECT_WORKSPACE_DISPOSITION_KEEP));
    EXPECT_EQ(report.status(), brivanta::facade::llm::PROJECT_PURGE_STATUS_COMPLETED);
    Listing afterwards(projects, threads);
    ASSERT_TRUE(pumpUntil([&] { return afterwards.loaded(); }));
    EXPECT_FALSE(afterwards.lists(made.id));
    EXPECT_EQ(afterwards.list.state().value().size(), before);
}

} // namespace
} // namespace tolvane::test
