// The community skill sync against the fake node agent: an answer that is final at once, a
// followed progress stream that fails or ends early, no connection at all, and the banner of each.

#include "skills_fixture.h"

#include "features/skills/picker/repo_sync_banner.h"


namespace tolvane::test {
namespace {

// Success is set whatever the status, so the sync's outcome turns on the status alone. Message and
// count default to empty and 0, so a count seen later in the state must have come from somewhere
// else.
llm::SyncSkillRepoResponse syncAnswer(llm::SyncStatus status, const std::string& message = {}, int count = 0)
{
    llm::SyncSkillRepoResponse answer;
    answer.set_success(true);
    answer.set_status(status);
    answer.set_message(message);
    answer.set_skill_count(count);
    return answer;
}

// One progress message for a scripted stream. It carries the same three values as syncAnswer(),
// but has no success flag.
llm::SyncStatusEvent event(llm::SyncStatus status, const std::string& message = {}, int count = 0)
{
    llm::SyncStatusEvent made;
    made.set_status(status);
    made.set_message(message);
    made.set_skill_count(count);
    return made;
}

class RepoSyncTest : public SkillsTest {
protected:
    RepoSyncNotifier& repo() { return container.read(skillRepoSyncProvider); }
    // Counts the list requests that reached the fake service, which is how the tests tell whether
    // a sync caused the skills to be reloaded.
    std::size_t listings() const { return skillService.listSkills.requests().size(); }
};

TEST_F(RepoSyncTest, AFinalAnswerAtOnceOpensNoStream)
{
    // The listing has to be queued before the sync, because finishing it sends a list request that
    // needs an answer.
    holdSkills({skill("a", llm::SKILL_CATEGORY_ROLE, 10)}, {});
    skillService.sync.pushSuccess(syncAnswer(llm::SYNC_STATUS_DONE, "ok", 12));
    testing::waitForTask(repo().sync());
    EXPECT_EQ(repo().state(), (RepoSyncState{RepoSyncStatus::done, QStringLiteral("ok"), 12}));
    ASSERT_TRUE(pumpUntil([&] { return listings() == 1; }));   // the finished sync reloads the skills
    EXPECT_TRUE(skillService.sync.requests().at(0).force());

    // Idle is final as well but brings nothing new, so the listing count stays at 1. The watch
    // count of 0 covers both syncs.
    skillService.sync.pushSuccess(syncAnswer(llm::SYNC_STATUS_IDLE));
    testing::waitForTask(repo().sync());
    EXPECT_EQ(repo().state().status, RepoSyncStatus::idle);
    EXPECT_EQ(skillService.watchCount(), 0);
    EXPECT_EQ(listings(), 1u);
}

TEST_F(RepoSyncTest, TheStreamIsFollowedToItsFinalStatus)
{
    skillService.sync.pushSuccess(syncAnswer(llm::SYNC_STATUS_PULLING));
    // The first answer was still pulling, so the rest comes over the stream. It is left open after
    // the failure, so the failed state can only come from the event and not from the stream
    // closing.
    skillService.watchSyncStatus.push(StreamScript<llm::SyncStatusEvent>()
                                          .message(event(llm::SYNC_STATUS_PULLING, "", 3))
                                          .message(event(llm::SYNC_STATUS_PULLING, "", 5))
                                          .message(event(llm::SYNC_STATUS_FAILED, "网络不可达"))
                                          .stayOpen());
    testing::waitForTask(repo().sync());
    ASSERT_TRUE(pumpUntil([&] { return repo().state().status == RepoSyncStatus::failed; }));
    EXPECT_EQ(repo().state().message, QStringLiteral("网络不可达"));
    EXPECT_EQ(listings(), 0u);   // a failed sync does not reload

    RepoSyncBanner banner(repo().state(), {});
    EXPECT_EQ(banner.text(), QStringLiteral("同步失败: 网络不可达"));

    // A stream that ends after cloning leaves it cloning.
    skillService.sync.pushSuccess(syncAnswer(llm::SYNC_STATUS_CLONING));
    skillService.watchSyncStatus.push(
        StreamScript<llm::SyncStatusEvent>().message(event(llm::SYNC_STATUS_CLONING, "", 1)).end());
    testing::waitForTask(repo().sync());
    // The answer carried a count of 0 and the event carries 1, so a count of 1 proves the event
    // was handled. The second watch shows that a new stream was opened for this sync.
    ASSERT_TRUE(pumpUntil([&] { return skillService.watchCount() == 2 && repo().state().skillCount == 1; }));
    // Gives the end of the stream a chance to be handled before the status is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(repo().state().status, RepoSyncStatus::cloning);
    EXPECT_EQ(RepoSyncBanner(repo().state(), {}).text(), QStringLiteral("正在下载社区技能..."));
}

TEST_F(RepoSyncTest, WithoutAConnectionTheSyncFailsAndTheCheckChangesNothing)
{
    // This channel is not connected to the fixture's server, so calls through it have nowhere to
    // go.
    tolvane::FakeAgentChannel offline;
    SkillGrpcService unconnected(offline);
    bool reloaded = false;
    // Built by hand instead of read from the container, so that it uses the offline service and
    // its reload callback only sets a flag.
    RepoSyncNotifier notifier(RepoSyncSource::over(unconnected), [&] { reloaded = true; });
    // The check runs first, while the state is still the default one. After sync() has failed, an
    // unchanged state could no longer be told apart.
    testing::waitForTask(notifier.checkStatus());
    EXPECT_EQ(notifier.state(), RepoSyncState{});
    testing::waitForTask(notifier.sync());
    EXPECT_EQ(notifier.state().status, RepoSyncStatus::failed);
    EXPECT_FALSE(notifier.state().message.isEmpty());
    EXPECT_EQ(notifier.state().skillCount, 0);
    EXPECT_FALSE(reloaded);

    // An empty reason still shows the failure text.
    EXPECT_EQ(RepoSyncBanner(RepoSyncState{RepoSyncStatus::failed, {}, 0}, {}).text(), QStringLiteral("同步失败: "));
    EXPECT_TRUE(RepoSyncBanner(RepoSyncState{RepoSyncStatus::done, {}, 3}, {}).isHidden());
}

} // namespace
} // namespace tolvane::test
