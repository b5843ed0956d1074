// Thread records the app creates and changes: root threads whose retried creation repeats its id,
// forks, the lifecycle actions a thread's state offers, and message ratings.

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/threads/thread_record_requests.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The id belongs to the trimmed pair of project and title. It stays the same for that pair until
// succeeded() is called for it, and the next request for the pair then gets a new one.
TEST(ThreadCreations, ARetriedCreationRepeatsItsIdUntilItSucceeds)
{
    ThreadCreations creations;
    // The padded input is there for line-up with the unpadded call below: both must trim to "p1"
    // and "Notes" before the pair is compared, or the retry would get a new id.
    const auto first = creations.request(" p1 ", QStringLiteral(" Notes "));
    EXPECT_EQ(first.project_id(), "p1");
    EXPECT_EQ(first.title(), "Notes");
    EXPECT_EQ(first.kind(), llm::THREAD_KIND_USER);
    EXPECT_EQ(first.relation_kind(), llm::THREAD_RELATION_KIND_ROOT);
    EXPECT_TRUE(first.goal_id().empty() && first.parent_thread_id().empty());
    EXPECT_EQ(creations.request("p1", QStringLiteral("Notes")).request_id(), first.request_id());
    EXPECT_NE(creations.request("p1", QStringLiteral("Other")).request_id(), first.request_id());
    creations.succeeded("p1", QStringLiteral("Notes"));
    EXPECT_NE(creations.request("p1", QStringLiteral("Notes")).request_id(), first.request_id());
    // A project id of one space trims to nothing, so it is refused with a throw and no request is
    // built.
    EXPECT_THROW(creations.request(" ", QStringLiteral("Notes")), LlmRequestError);
}

TEST(ThreadRecordRequests, ForksNeedTheirIds)
{
    const auto fork = ThreadRecordRequests::fork(" r ", " t ", " m ", QStringLiteral(" copy "));
    // Joining the fields checks four trims at once: "r", "t", "m" and "copy" give "rtmcopy", and a
    // space left in one of them would break the match.
    EXPECT_EQ(fork.request_id() + fork.source_thread_id() + fork.through_message_id() + fork.title(), "rtmcopy");
    EXPECT_TRUE(fork.goal_id().empty());
    EXPECT_THROW(ThreadRecordRequests::fork("", "t", "m", {}), LlmRequestError);
    EXPECT_THROW(ThreadRecordRequests::fork("r", " ", "m", {}), LlmRequestError);
    EXPECT_THROW(ThreadRecordRequests::fork("r", "t", "", {}), LlmRequestError);
}

TEST(ThreadRecordRequests, LifecycleActionsFollowTheThreadsState)
{
    using A = llm::ThreadLifecycleAction;
    struct Case {
        llm::ThreadLifecycleState state;
        bool pinned;
        std::vector<A> offered;
    };
    // The vectors are compared with their order, so the order of the actions counts too. Pinning
    // picks between pin and unpin, except for a deleted thread: it offers restore alone even
    // though it is pinned.
    const std::vector<Case> cases = {
        {llm::THREAD_LIFECYCLE_STATE_ACTIVE, false,
            {llm::THREAD_LIFECYCLE_ACTION_PIN, llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, llm::THREAD_LIFECYCLE_ACTION_DELETE}},
        {llm::THREAD_LIFECYCLE_STATE_ARCHIVED, true,
            {llm::THREAD_LIFECYCLE_ACTION_UNPIN, llm::THREAD_LIFECYCLE_ACTION_UNARCHIVE, llm::THREAD_LIFECYCLE_ACTION_DELETE}},
        {llm::THREAD_LIFECYCLE_STATE_DELETED, true, {llm::THREAD_LIFECYCLE_ACTION_RESTORE}},
    };
    for (const auto& c : cases) {
        llm::Thread thread;
        thread.set_thread_id("t");
        thread.set_version(3);
        thread.set_lifecycle_state(c.state);
        thread.set_is_pinned(c.pinned);
        EXPECT_EQ(ThreadRecordRequests::offeredActions(thread), c.offered) << c.state;
        // front() needs a non-empty list, which the three cases have. The version 3 set on the
        // thread must come back as the expected version.
        const auto request = ThreadRecordRequests::lifecycle(thread, c.offered.front());
        EXPECT_EQ(request.expected_version(), 3);
        EXPECT_FALSE(request.request_id().empty());
    }
    llm::Thread deleted;
    deleted.set_thread_id("t");
    deleted.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_DELETED);
    // Pin is not among the actions a deleted thread offers, so building the request throws.
    EXPECT_THROW(ThreadRecordRequests::lifecycle(deleted, llm::THREAD_LIFECYCLE_ACTION_PIN), LlmRequestError);
}

TEST(ThreadRecordRequests, RatingARepeatTakesItBack)
{
    // The first argument is the present rating, the second tells up from down. Pressing the
    // direction already held gives 0; otherwise the result is 1 or -1, so -1 with up goes straight
    // to 1.
    EXPECT_EQ(ThreadRecordRequests::nextRating(0, true), 1);
    EXPECT_EQ(ThreadRecordRequests::nextRating(-1, true), 1);
    EXPECT_EQ(ThreadRecordRequests::nextRating(1, true), 0);
    EXPECT_EQ(ThreadRecordRequests::nextRating(1, false), -1);
    EXPECT_EQ(ThreadRecordRequests::nextRating(-1, false), 0);
    // The present rating goes in and the next one goes out: 0 with a press down sends -1.
    const auto request = ThreadRecordRequests::rate("t", "m", 0, false);
    EXPECT_EQ(request.rating(), -1);
    EXPECT_TRUE(request.feedback().empty());
    EXPECT_THROW(ThreadRecordRequests::rate("t", " ", 0, true), LlmRequestError);
}

} // namespace
} // namespace tolvane
