// Checkpoints, clearing and purge of a thread: the requests the app refuses to send, how replies
// and reports are read, and the service calls against the fake node agent.

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/threads/thread_checkpoint_request_ids.h"
#include "features/llm/data/threads/thread_checkpoint_requests.h"
#include "features/llm/data/threads/thread_checkpoint_rules.h"
#include "features/llm/data/threads/thread_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;
namespace common = brivanta::client::common;

// The values differ from one another, so a request builder that swaps two fields shows up: the
// compact request below must give back "profile" as the profile id and 7 as the space revision.
const CapabilityRoutingScope kScope{QStringLiteral("profile"), 3, QStringLiteral("space"), 7};

// Baseline that restore() accepts; other tests copy it and spoil one field. History revision 0 is
// a valid value here, while thread version 0 is refused, so the two numbers have different lower
// bounds.
llm::ThreadCheckpointRestorePreview eligiblePreview()
{
    llm::ThreadCheckpointRestorePreview preview;
    preview.mutable_checkpoint()->set_checkpoint_id("c1");
    preview.set_thread_version(4);
    preview.set_history_revision(0);
    preview.set_eligibility(llm::THREAD_CHECKPOINT_RESTORE_ELIGIBILITY_ELIGIBLE);
    return preview;
}

TEST(ThreadCheckpointRequests, CarryTheVersionsAndScopeRead)
{
    // The version is the one the caller last read. It travels as the expected version, which ties
    // the request to that state of the thread.
    const auto compact = ThreadCheckpointRequests::compact("r1", "t1", 5, kScope);
    EXPECT_EQ(compact.expected_thread_version(), 5);
    EXPECT_EQ(compact.scope().profile_id(), "profile");
    EXPECT_EQ(compact.scope().space_revision(), 7u);

    // restore() takes no version or checkpoint id of its own: both come out of the preview, so
    // what is restored is what the user was shown.
    const auto restore = ThreadCheckpointRequests::restore("r2", "t1", eligiblePreview());
    EXPECT_EQ(restore.checkpoint_id(), "c1");
    EXPECT_EQ(restore.expected_thread_version(), 4);
    EXPECT_EQ(restore.expected_history_revision(), 0);

    // Clearing takes no request id from the caller, unlike compact and restore. Two builds with
    // equal arguments still get different ids, so repeating the same request means keeping the
    // built object, not calling clearMessages() again.
    const auto first = ThreadCheckpointRequests::clearMessages("t1", 9);
    EXPECT_TRUE(first.confirmed());
    EXPECT_EQ(first.expected_version(), 9);
    EXPECT_NE(first.request_id(), ThreadCheckpointRequests::clearMessages("t1", 9).request_id());

    // Purge reads both the version and the lifecycle state from the thread it is given. The state
    // must be DELETED, since an active thread is refused in the next test.
    llm::Thread deleted;
    deleted.set_thread_id("t1");
    deleted.set_version(6);
    deleted.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_DELETED);
    const auto purge = ThreadCheckpointRequests::purge(deleted, llm::THREAD_PURGE_SCOPE_SUBTREE);
    EXPECT_TRUE(purge.confirmed());
    EXPECT_EQ(purge.expected_version(), 6);
    EXPECT_EQ(purge.scope(), llm::THREAD_PURGE_SCOPE_SUBTREE);
    EXPECT_EQ(ThreadCheckpointRequests::listPage("t1").page_size(), 100);
}

TEST(ThreadCheckpointRequests, RefuseWhatMustNotBeSent)
{
    // Each spoiled preview differs from the accepted one in a single field, so a throw can be
    // traced to that field. Version 0 is also what protobuf returns for a version that was never
    // set.
    auto ineligible = eligiblePreview();
    ineligible.set_eligibility(llm::THREAD_CHECKPOINT_RESTORE_ELIGIBILITY_BLOCKED);
    auto noVersion = eligiblePreview();
    noVersion.set_thread_version(0);
    auto negativeRevision = eligiblePreview();
    negativeRevision.set_history_revision(-1);
    auto noCheckpoint = eligiblePreview();
    noCheckpoint.clear_checkpoint();
    llm::Thread active;
    active.set_thread_id("t1");
    active.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    auto deleted = active;
    deleted.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_DELETED);

    // The rows mix lambdas with and without captures, which std::function brings under one type.
    // Those with [&] refer to the locals above, so the table must not outlive this test body. The
    // " " row shows that a request id made of blanks counts as missing.
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"compact without request id", [] { ThreadCheckpointRequests::compact(" ", "t1", 1, kScope); }},
        {"compact at version 0", [] { ThreadCheckpointRequests::compact("r", "t1", 0, kScope); }},
        {"retry without checkpoint", [] { ThreadCheckpointRequests::retry("r", "t1", "", 1, kScope); }},
        {"retry without thread", [] { ThreadCheckpointRequests::retry("r", "", "c", 1, kScope); }},
        {"retry at version 0", [] { ThreadCheckpointRequests::retry("r", "t1", "c", 0, kScope); }},
        {"restore not allowed", [&] { ThreadCheckpointRequests::restore("r", "t1", ineligible); }},
        {"restore at version 0", [&] { ThreadCheckpointRequests::restore("r", "t1", noVersion); }},
        {"restore negative revision", [&] { ThreadCheckpointRequests::restore("r", "t1", negativeRevision); }},
        {"restore without checkpoint", [&] { ThreadCheckpointRequests::restore("r", "t1", noCheckpoint); }},
        {"restore without request id", [] { ThreadCheckpointRequests::restore("", "t1", eligiblePreview()); }},
        {"purge of an active thread", [&] { ThreadCheckpointRequests::purge(active, llm::THREAD_PURGE_SCOPE_CURRENT_ONLY); }},
        {"purge without scope", [&] { ThreadCheckpointRequests::purge(deleted, llm::THREAD_PURGE_SCOPE_UNSPECIFIED); }},
    };
    // The builders themselves must throw, before a service or channel is involved. The row name is
    // streamed so that a failing row can be told from the others.
    for (const auto& [name, build] : refused)
        EXPECT_THROW(build(), LlmRequestError) << name;
}

TEST(ThreadCheckpointRules, OfferRetryAndRestoreByStatus)
{
    struct Case {
        llm::ThreadCheckpointStatus status;
        const char* id;
        bool retry, preview;
    };
    // COMPLETED appears twice because the status alone does not decide: checkpoint "c" offers a
    // restore preview, but the one whose id equals the active checkpoint does not. Retry belongs
    // to FAILED, STALE and CANCELLED. An unspecified status offers neither action.
    const Case cases[] = {
        {llm::THREAD_CHECKPOINT_STATUS_RUNNING, "c", false, false},
        {llm::THREAD_CHECKPOINT_STATUS_COMPLETED, "c", false, true},
        {llm::THREAD_CHECKPOINT_STATUS_COMPLETED, "active", false, false},
        {llm::THREAD_CHECKPOINT_STATUS_FAILED, "c", true, false},
        {llm::THREAD_CHECKPOINT_STATUS_STALE, "c", true, false},
        {llm::THREAD_CHECKPOINT_STATUS_CANCELLED, "c", true, false},
        {llm::THREAD_CHECKPOINT_STATUS_UNSPECIFIED, "c", false, false},
    };
    // The second argument of offersRestorePreview() is the active checkpoint's id. It stays
    // "active" for each row, so only the third row matches it.
    for (const auto& c : cases) {
        llm::ThreadCheckpoint checkpoint;
        checkpoint.set_checkpoint_id(c.id);
        checkpoint.set_status(c.status);
        EXPECT_EQ(ThreadCheckpointRules::offersRetry(checkpoint), c.retry) << c.status;
        EXPECT_EQ(ThreadCheckpointRules::offersRestorePreview(checkpoint, "active"), c.preview) << c.status << c.id;
    }
}

TEST(ThreadCheckpointRules, ReadPreviewsSummariesAndReports)
{
    // Blockers are hidden while the preview is eligible, even when the reply lists one. ACTIVE_RUN
    // is added first to prove that the eligibility is looked at before the list.
    auto preview = eligiblePreview();
    preview.add_blockers(llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_ACTIVE_RUN);
    EXPECT_TRUE(ThreadCheckpointRules::shownBlockers(preview).empty());
    // Once the eligibility is no longer ELIGIBLE the blockers are shown. The value 99 has no name
    // in the enum, and it comes back as UNSPECIFIED instead of being dropped, so the user still
    // sees that something else blocks the restore.
    preview.set_eligibility(llm::THREAD_CHECKPOINT_RESTORE_ELIGIBILITY_UNSPECIFIED);
    preview.add_blockers(static_cast<llm::ThreadCheckpointRestoreBlocker>(99));
    EXPECT_EQ(ThreadCheckpointRules::shownBlockers(preview),
        (std::vector<llm::ThreadCheckpointRestoreBlocker>{llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_ACTIVE_RUN,
            llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_UNSPECIFIED}));
    // An unspecified eligibility is treated as a no: a reply that does not state it must not open
    // the way to a restore.
    EXPECT_FALSE(ThreadCheckpointRules::allowsRestore(preview));

    llm::ThreadCheckpointSummary summary;
    // The excerpt keeps the first three lines: of "one" to "four", the last is cut and no line
    // break is left at the end.
    summary.set_task_context("one\ntwo\nthree\nfour");
    EXPECT_EQ(ThreadCheckpointRules::taskContextExcerpt(summary), QStringLiteral("one\ntwo\nthree"));
    // A reason alone is not enough. With the summary source MODEL the reason is ignored and the
    // result is empty; the same reason is returned once the source is FALLBACK.
    summary.set_fallback_reason(llm::CHECKPOINT_FALLBACK_REASON_MODEL_FAILED);
    summary.set_summary_source(llm::CHECKPOINT_SUMMARY_SOURCE_MODEL);
    EXPECT_FALSE(ThreadCheckpointRules::fallbackReason(summary));
    summary.set_summary_source(llm::CHECKPOINT_SUMMARY_SOURCE_FALLBACK);
    EXPECT_EQ(ThreadCheckpointRules::fallbackReason(summary), llm::CHECKPOINT_FALLBACK_REASON_MODEL_FAILED);

    // A partial clear may have left messages behind, so the message list must not be emptied for
    // it. COMPLETED is the status that permits that.
    llm::ClearThreadMessagesResult cleared;
    cleared.set_status(llm::THREAD_CLEAR_STATUS_PARTIAL);
    EXPECT_FALSE(ThreadCheckpointRules::emptiesMessages(cleared));
    cleared.set_status(llm::THREAD_CLEAR_STATUS_COMPLETED);
    EXPECT_TRUE(ThreadCheckpointRules::emptiesMessages(cleared));

    // An unspecified status is read as partial, not as done, so an unclear report is never shown
    // as a finished purge.
    const std::pair<llm::ThreadPurgeStatus, ThreadPurgeOutcome> purges[] = {
        {llm::THREAD_PURGE_STATUS_COMPLETED, ThreadPurgeOutcome::done},
        {llm::THREAD_PURGE_STATUS_BLOCKED, ThreadPurgeOutcome::blocked},
        {llm::THREAD_PURGE_STATUS_PARTIAL, ThreadPurgeOutcome::partial},
        {llm::THREAD_PURGE_STATUS_UNSPECIFIED, ThreadPurgeOutcome::partial},
    };
    for (const auto& [status, outcome] : purges) {
        llm::ThreadPurgeResult result;
        result.set_status(status);
        EXPECT_EQ(ThreadCheckpointRules::purgeOutcome(result), outcome) << status;
    }
}

TEST(ThreadCheckpointRequestIds, KeepOneIdPerChangeUntilItSucceeds)
{
    // An id is made on the first request for a key and handed out again until succeeded() is
    // called for that key. A retry of "c1" therefore carries the same request id as the failed
    // try, while a new change after a success gets a fresh one. Keys do not affect each other:
    // "c2" has its own id.
    ThreadCheckpointRequestIds ids;
    const auto first = ids.idFor("c1");
    EXPECT_EQ(ids.idFor("c1"), first);
    EXPECT_NE(ids.idFor("c2"), first);
    ids.succeeded("c1");
    EXPECT_NE(ids.idFor("c1"), first);
}

class ThreadCheckpointServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: gRPC services are registered before their server starts, and the
        // channel is connected last, to the running server.
        server.addService(&threads);
        server.start();
        channels.connectTo(server);
    }

    // The success flag and the checkpoint status are set independently, so a test can build
    // replies that contradict themselves, such as success with a FAILED checkpoint.
    static llm::ThreadCheckpointResponse checkpointReply(bool success, llm::ThreadCheckpointStatus status)
    {
        llm::ThreadCheckpointResponse response;
        response.set_success(success);
        response.mutable_checkpoint()->set_checkpoint_id("c1");
        response.mutable_checkpoint()->set_status(status);
        return response;
    }

    // The token is passed through unchanged, blanks included, because the paging test depends on
    // how a blank token is read.
    static llm::ListThreadCheckpointsResponse checkpointPage(const std::string& id, const std::string& next)
    {
        llm::ListThreadCheckpointsResponse page;
        page.set_success(true);
        page.add_checkpoints()->set_checkpoint_id(id);
        page.set_next_page_token(next);
        return page;
    }

    // Members are destroyed in reverse order: the channel goes first, then the server, then the
    // fake service. The server holds a pointer to the service, so the service has to be declared
    // before it.
    test::FakeThreadService threads;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
};

TEST_F(ThreadCheckpointServiceTest, ACompactionCountsOnlyWithACompletedCheckpoint)
{
    using Reply = UnaryReply<llm::ThreadCheckpointResponse>;
    // Scripted replies are used up in the order they are pushed, one per call, so the calls below
    // must keep this order: completed, failed, still running, then completed but without success.
    threads.compactThread.push(Reply::success(checkpointReply(true, llm::THREAD_CHECKPOINT_STATUS_COMPLETED)));
    auto failed = checkpointReply(true, llm::THREAD_CHECKPOINT_STATUS_FAILED);
    // The code sits in the checkpoint's own failure, not in an error of the response. It must
    // still reach the caller, as the notFound kind checked below.
    failed.mutable_checkpoint()->mutable_failure()->set_code(common::ERROR_CODE_NOT_FOUND);
    threads.compactThread.push(Reply::success(failed));
    threads.compactThread.push(Reply::success(checkpointReply(true, llm::THREAD_CHECKPOINT_STATUS_RUNNING)));
    threads.compactThread.push(Reply::success(checkpointReply(false, llm::THREAD_CHECKPOINT_STATUS_COMPLETED)));
    threads.retryThreadCheckpoint.push(Reply::success(checkpointReply(true, llm::THREAD_CHECKPOINT_STATUS_STALE)));

    ThreadGrpcService service(channels);
    const auto request = ThreadCheckpointRequests::compact("r1", "t1", 2, kScope);
    EXPECT_EQ(waitForTask(service.compactThread(request)).checkpoint().checkpoint_id(), "c1");
    // EXPECT_THROW checks only the type, so the kind needs a catch block. ADD_FAILURE covers the
    // case where nothing is thrown, which would otherwise pass unnoticed.
    try {
        waitForTask(service.compactThread(request));
        ADD_FAILURE() << "failed checkpoint accepted";
    } catch (const CommonPublicFailure& failure) {
        EXPECT_EQ(failure.kind, CommonPublicFailureKind::notFound);
    }
    // These two calls take the RUNNING reply and the one with success false. The first shows that
    // the flag is not enough without a completed checkpoint, the second that a completed
    // checkpoint is not enough without the flag.
    EXPECT_THROW(waitForTask(service.compactThread(request)), CommonPublicFailure);
    EXPECT_THROW(waitForTask(service.compactThread(request)), CommonPublicFailure);
    // A retry is held to the same rule as a compaction: the reply says success, but its checkpoint
    // is STALE, so the call fails.
    EXPECT_THROW(waitForTask(service.retryThreadCheckpoint(
                     ThreadCheckpointRequests::retry("r2", "t1", "c0", 2, kScope))),
        CommonPublicFailure);
}

TEST_F(ThreadCheckpointServiceTest, RepliesWithoutTheirResultAreFailures)
{
    ThreadGrpcService service(channels);
    // Success is set but the preview message is left out. Protobuf would hand out an empty default
    // preview when read, so the service has to check for its presence and fail instead.
    llm::ThreadCheckpointRestorePreviewResponse noPreview;
    noPreview.set_success(true);
    threads.previewRestore.push(UnaryReply<llm::ThreadCheckpointRestorePreviewResponse>::success(noPreview));
    llm::RestoreThreadCheckpointResponse noResult;
    noResult.set_success(true);
    threads.restoreThreadCheckpoint.push(UnaryReply<llm::RestoreThreadCheckpointResponse>::success(noResult));
    llm::ClearThreadMessagesResponse cleared;
    cleared.set_success(true);
    cleared.mutable_result()->set_status(llm::THREAD_CLEAR_STATUS_COMPLETED);
    threads.clearThreadMessages.push(UnaryReply<llm::ClearThreadMessagesResponse>::success(cleared));
    // A default response has success false and no result, so it fails as a refusal by the node,
    // although the gRPC call itself succeeded.
    threads.clearThreadMessages.push(UnaryReply<llm::ClearThreadMessagesResponse>::success(
        llm::ClearThreadMessagesResponse()));
    // Here the call itself fails. That surfaces as GrpcPublicFailure, which lets callers tell a
    // transport problem from a refusal.
    threads.clearThreadMessages.push(UnaryReply<llm::ClearThreadMessagesResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw")));

    EXPECT_THROW(waitForTask(service.previewThreadCheckpointRestore(
                     ThreadCheckpointRequests::previewRestore("t1", "c1"))),
        CommonPublicFailure);
    EXPECT_THROW(waitForTask(service.restoreThreadCheckpoint(
                     ThreadCheckpointRequests::restore("r", "t1", eligiblePreview()))),
        CommonPublicFailure);
    const auto clear = ThreadCheckpointRequests::clearMessages("t1", 3);
    // The same request is sent three times and meets the three scripted replies in turn: the
    // completed clear, the empty response and the transport error.
    EXPECT_TRUE(ThreadCheckpointRules::emptiesMessages(waitForTask(service.clearThreadMessages(clear)).result()));
    EXPECT_THROW(waitForTask(service.clearThreadMessages(clear)), CommonPublicFailure);
    EXPECT_THROW(waitForTask(service.clearThreadMessages(clear)), GrpcPublicFailure);
}

TEST_F(ThreadCheckpointServiceTest, CheckpointsArePagedToTheEndOfTheListing)
{
    using Reply = UnaryReply<llm::ListThreadCheckpointsResponse>;
    // The first page points to "n1", so a second call follows. The second page's token is only
    // blanks, which counts as the end of the listing, not as another page.
    threads.listThreadCheckpoints.push(Reply::success(checkpointPage("c1", "n1")));
    threads.listThreadCheckpoints.push(Reply::success(checkpointPage("c2", "  ")));
    ThreadGrpcService service(channels);
    const auto all = waitForTask(service.listAllThreadCheckpoints("t1"));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].checkpoint_id(), "c2");
    // The recorded requests show the walk: the first one has no token, the second passes on "n1"
    // from the first reply, and the page size of 100 stays the same on later pages.
    const auto listings = threads.checkpointListings();
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_EQ(listings[0].page_token(), "");
    EXPECT_EQ(listings[1].page_token(), "n1");
    EXPECT_EQ(listings[1].page_size(), 100);

    // The fallback answers each further call with the same next token, so following the tokens
    // would never end. The service must give up with LlmReplyError instead of looping.
    threads.listThreadCheckpoints.setFallback(Reply::success(checkpointPage("c", "again")));
    EXPECT_THROW(waitForTask(service.listAllThreadCheckpoints("t1")), LlmReplyError);
}

} // namespace
} // namespace tolvane
