#include "features/voice_production/state/voice_production_providers.h"

#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice_production/fake_voice_production_agent.h"

#include <grpcpp/support/status.h>
#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using tolvane::testing::waitForTask;
using test::UnaryReply;
namespace fvp = brivanta::facade::voice_production;

class VoiceProductionState : public ::testing::Test {
protected:
    // The order of these members matters: each one is built from those above it. On destruction
    // the container goes first, so the pointers it holds to the services never outlive them.
    test::FakeVoiceProductionAgent agent;
    VoiceProductionProjectService projects{agent.channels};
    VoiceProductionEditorService editor{agent.channels};
    VoiceProductionSynthesisService synthesis{agent.channels};
    VoiceProductionGrpcService service{projects, editor, synthesis};
    ProviderContainer scope{{voiceProductionServiceProvider.overrideWithValue(&service),
        voiceProductionSynthesisProvider.overrideWithValue(&synthesis)}};
};

// The total is set apart from the ids, so a page can claim more projects than it lists, as a paged
// reply does.
fvp::ListProjectsResponse pageOf(std::initializer_list<const char*> ids, int total)
{
    fvp::ListProjectsResponse page;
    for (const char* id : ids) {
        page.add_projects()->set_project_id(id);
    }
    page.set_total_count(total);
    return page;
}

TEST_F(VoiceProductionState, ProjectListKeepsItsProjectsThroughFailures)
{
    auto& list = scope.read(projectListProvider);
    // The three replies are used up in this order, one per load: success, failure, success.
    agent.projects.ListProjectsReplies.push(UnaryReply<fvp::ListProjectsResponse>::success(pageOf({"a", "b"}, 7)));
    agent.projects.ListProjectsReplies.push(
        UnaryReply<fvp::ListProjectsResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    agent.projects.ListProjectsReplies.push(UnaryReply<fvp::ListProjectsResponse>::success(pageOf({"c"}, 1)));

    waitForTask(list.load());
    EXPECT_EQ(list.state().projects().size(), 2u);
    EXPECT_EQ(list.state().total(), 7);
    // The unavailable agent leaves both projects and the total of 7 as they were and just adds an
    // error.
    waitForTask(list.load());
    EXPECT_EQ(list.state().projects().size(), 2u);
    EXPECT_EQ(list.state().total(), 7);
    ASSERT_TRUE(list.state().error());
    EXPECT_FALSE(list.state().error()->contains(QStringLiteral("down")));   // the public text only
    EXPECT_FALSE(list.state().isLoading());
    // A good load replaces the list instead of adding to it, so c alone is left, and it clears the
    // earlier error.
    waitForTask(list.load());
    EXPECT_EQ(list.state().projects().size(), 1u);
    EXPECT_FALSE(list.state().error());
}

TEST_F(VoiceProductionState, DeleteLowersTheTotalAndAFailedOneKeepsTheList)
{
    auto& list = scope.read(projectListProvider);
    agent.projects.ListProjectsReplies.push(UnaryReply<fvp::ListProjectsResponse>::success(pageOf({"a", "b"}, 5)));
    waitForTask(list.load());

    fvp::DeleteProjectResponse done;
    done.set_success(false);   // not read: a reply that passes the checks counts as done
    agent.projects.DeleteProjectReplies.push(UnaryReply<fvp::DeleteProjectResponse>::success(done));
    // The id is not in the list, so both projects stay, yet the total drops from 5 to 4 because
    // the agent accepted the delete.
    waitForTask(list.deleteProject(QStringLiteral("zzz")));
    EXPECT_EQ(list.state().projects().size(), 2u);
    EXPECT_EQ(list.state().total(), 4);
    // The notifier always asks for the audio files to go too; its caller passes just the id.
    EXPECT_TRUE(agent.projects.DeleteProjectRequests.last()->delete_audio_files());

    fvp::DeleteProjectResponse refused;
    // The transport succeeds but the reply carries an error code. This has to count as a failure:
    // the list and total stay, and the error is set.
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_REQUEST);
    agent.projects.DeleteProjectReplies.push(UnaryReply<fvp::DeleteProjectResponse>::success(refused));
    waitForTask(list.deleteProject(QStringLiteral("a")));
    EXPECT_EQ(list.state().projects().size(), 2u);
    EXPECT_EQ(list.state().total(), 4);
    EXPECT_TRUE(list.state().error());

    agent.projects.DeleteProjectReplies.push(UnaryReply<fvp::DeleteProjectResponse>::success({}));
    waitForTask(list.deleteProject(QStringLiteral("a")));
    ASSERT_EQ(list.state().projects().size(), 1u);
    EXPECT_EQ(list.state().projects()[0].projectId, QStringLiteral("b"));
    EXPECT_FALSE(list.state().error());
}

TEST_F(VoiceProductionState, LinesShowOnlyTheChapterOpenedLast)
{
    auto& lines = scope.read(lineListProvider);
    waitForTask(lines.reload());   // nothing loaded yet: no call
    EXPECT_TRUE(agent.editor.GetChapterLinesRequests.all().empty());

    // The gate holds back the first chapter's reply, so that it arrives after the second
    // chapter's.
    auto gate = std::make_shared<test::ReplyGate>();
    fvp::GetChapterLinesResponse first;
    first.add_lines()->set_line_id("old");
    fvp::GetChapterLinesResponse second;
    second.add_lines()->set_line_id("new");
    agent.editor.GetChapterLinesReplies.push(UnaryReply<fvp::GetChapterLinesResponse>::success(first, gate));
    agent.editor.GetChapterLinesReplies.push(UnaryReply<fvp::GetChapterLinesResponse>::success(second));

    auto slow = lines.load(QStringLiteral("c1"));
    // Wait until the first request is held at the gate. Otherwise the second load might take the
    // first queued reply and the order under test would be lost.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));
    waitForTask(lines.load(QStringLiteral("c2")));
    // Now the reply for c1 arrives while c2 is already shown. It has to be dropped.
    gate->open();
    // Wait for the slow load to end before looking, since until then its late reply could still
    // change the state.
    waitForTask(std::move(slow));
    ASSERT_EQ(lines.state().lines.size(), 1u);
    EXPECT_EQ(lines.state().lines[0].lineId, QStringLiteral("new"));
    EXPECT_EQ(lines.state().chapterId, QStringLiteral("c2"));

    agent.editor.GetChapterLinesReplies.push(UnaryReply<fvp::GetChapterLinesResponse>::success(first));
    // A reload asks again for the chapter opened last, so the request names c2.
    waitForTask(lines.reload());
    EXPECT_EQ(agent.editor.GetChapterLinesRequests.last()->chapter_id(), "c2");
}

TEST_F(VoiceProductionState, SelectionAndCatalogue)
{
    auto& selected = scope.read(selectedProjectProvider);
    // Without a selected id the provider still settles, on an empty value and without asking the
    // agent.
    ASSERT_TRUE(test::pumpUntil([&] { return selected.state().hasValue(); }));
    EXPECT_FALSE(selected.state().value());
    EXPECT_TRUE(agent.projects.GetProjectRequests.all().empty());

    fvp::GetProjectResponse project;
    project.mutable_project()->set_project_id("p9");
    agent.projects.GetProjectReplies.push(UnaryReply<fvp::GetProjectResponse>::success(project));
    scope.read(selectedProjectIdProvider).setState(QStringLiteral("p9"));
    auto& reselected = scope.read(selectedProjectProvider);
    // hasValue() alone is not enough, because an empty selection is a value too. The second
    // condition waits for an actual project.
    ASSERT_TRUE(test::pumpUntil([&] { return reselected.state().hasValue() && reselected.state().value(); }));
    EXPECT_EQ(reselected.state().value()->projectId, QStringLiteral("p9"));

    // A failed catalogue call ends as a value, not as an error: the state holds empty
    // capabilities, the same as when nothing is offered.
    agent.tts.GetTTSCapabilitiesReplies.push(UnaryReply<brivanta::facade::speech::GetTTSCapabilitiesResponse>::failure(
        grpc::Status(grpc::StatusCode::INTERNAL, "")));
    auto& caps = scope.read(ttsCapabilitiesProvider);
    ASSERT_TRUE(test::pumpUntil([&] { return caps.state().hasValue(); }));
    EXPECT_FALSE(caps.state().hasError());
    EXPECT_EQ(caps.state().value(), TTSCapabilities{});
}

} // namespace
} // namespace tolvane::voice_production
