#include "sidebar_fixture.h"

#include "features/sidebar/state/voice_interaction_project_resolver.h"

#include "core/utils/app_errors.h"
#include "core/workspace/active_space_providers.h"

namespace tolvane {
namespace {

// The voice project is already listed without threads, so its task list is cached empty: only the
// resolver's reload of its thread views can show the voice thread it makes.
TEST_F(SidebarTest, TheVoiceProjectResolverListsTheVoiceThreadAndReloadsTheProjectsTasks)
{
    ProviderContainer voiceScope{{projectGatewayProvider.overrideWithValue(&projectOperations),
        threadGatewayProvider.overrideWithValue(&threadOperations),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("space-1"))}};
    llm::ListProjectsResponse page;
    page.set_success(true);
    *page.add_projects() = listedProject("voice-p", "语音对话");
    projectService.listProjects.pushSuccess(page);
    ProjectListNotifier& list = voiceScope.read(projectListProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.state().isLoading(); }));
    const auto settled = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !voiceScope.read(threadSidebarProjectionProvider).isLoading(); }));
        return voiceScope.read(threadSidebarProjectionProvider);
    };
    ASSERT_TRUE(settled().hasValue());
    ASSERT_TRUE(settled().value().recent.empty());

    llm::ResolveVoiceInteractionProjectResponse resolved;
    resolved.set_success(true);
    *resolved.mutable_project() = listedProject("voice-p", "语音对话");
    projectService.resolveVoiceInteractionProject.pushSuccess(resolved);
    projectService.resolveVoiceInteractionProject.pushSuccess(resolved);
    const VoiceInteractionProjectResolver resolve = voiceScope.read(voiceInteractionProjectResolverProvider);

    const ChatProject first = testing::waitForTask(resolve(QStringLiteral("voice-llm"), QStringLiteral("space-1")));

    ASSERT_FALSE(first.threadId.isEmpty());
    EXPECT_EQ(list.state().value().at(0).threadId, first.threadId);
    const auto projection = settled();
    ASSERT_TRUE(projection.hasValue());
    ASSERT_EQ(projection.value().recent.size(), 1u);
    EXPECT_EQ(QString::fromStdString(projection.value().recent[0].thread.thread_id()), first.threadId);

    // The node agent hands back the same voice thread for the project's fixed request id.
    const ChatProject again = testing::waitForTask(resolve(QStringLiteral("voice-llm"), QStringLiteral("space-1")));
    EXPECT_EQ(again.threadId, first.threadId);
    EXPECT_EQ(store.threads().size(), 1u);

    // Another active space: refused before the node agent is asked.
    EXPECT_THROW(testing::waitForTask(resolve(QStringLiteral("voice-llm"), QStringLiteral("space-2"))), StateError);
    EXPECT_EQ(projectService.resolveVoiceInteractionProject.requests().size(), 2u);
}

} // namespace
} // namespace tolvane
