// The agent project's goals and the composer's attachments through the app's own services against
// the demo: a goal made is listed, changed only from the version it was read at and ended; a file
// attached is taken whole, its size and digest as uploaded.

#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include "features/llm/data/goals/goal_grpc_service.h"
#include "features/llm/data/runs/run_grpc_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/demo_conversation_store.h"

#include <QCryptographicHash>
#include <QFile>

#include <exception>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

TEST_F(DemoAgentTest, AGoalIsMadeChangedFromItsVersionAndEnded)
{
    GoalGrpcService goals{channels};
    llm::CreateGoalRequest create;
    create.set_request_id("goal-request-1");
    create.set_project_id(kDemoProjectId);
    create.set_objective("整理本周会议纪要");
    const llm::Goal made = waitForTask(goals.createGoal(create)).goal();
    EXPECT_EQ(made.status(), llm::GOAL_STATUS_ACTIVE);
    const std::vector<llm::Goal> listed = waitForTask(goals.listAllGoals(kDemoProjectId));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].goal_id(), made.goal_id());

    llm::UpdateGoalRequest update;
    update.set_goal_id(made.goal_id());
    update.set_request_id("goal-request-2");
    update.set_expected_version(made.version());
    update.set_objective("整理本周与上周的会议纪要");
    const llm::Goal changed = waitForTask(goals.updateGoal(update)).goal();
    EXPECT_EQ(changed.objective(), "整理本周与上周的会议纪要");
    EXPECT_GT(changed.version(), made.version());
    // A change from the old version is refused: the goal has moved on.
    EXPECT_THROW(waitForTask(goals.updateGoal(update)), std::exception);

    llm::SetGoalStatusRequest finish;
    finish.set_goal_id(made.goal_id());
    finish.set_request_id("goal-request-3");
    finish.set_expected_version(changed.version());
    finish.set_status(llm::GOAL_STATUS_COMPLETED);
    EXPECT_EQ(waitForTask(goals.setGoalStatus(finish)).goal().status(), llm::GOAL_STATUS_COMPLETED);
}

TEST_F(DemoAgentTest, AnAttachedFileIsTakenWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray content(200'000, 'n');
    file.write(content);
    file.close();
    RunGrpcService runs{channels};
    const llm::Attachment taken = waitForTask(runs.uploadRunAttachment(
        {kDemoProjectId, "notes.txt", llm::ATTACHMENT_KIND_FILE, "text/plain", path, content.size()}));
    EXPECT_FALSE(taken.attachment_id().empty());
    EXPECT_EQ(taken.name(), "notes.txt");
    EXPECT_EQ(taken.size(), content.size());
    EXPECT_EQ(QByteArray::fromStdString(taken.sha256()), QCryptographicHash::hash(content, QCryptographicHash::Sha256));
}

} // namespace
} // namespace tolvane::test
