// The checkpoint dialog against the fake node agent: a restore that fails and is pressed again
// with the same request id, retry ids kept until success, the busy guard, the routing scope
// moving away (the list goes at once, also under a load in flight) and blocked previews.

#include "thread_tools_fixture.h"

#include "features/thread_tools/checkpoints/thread_checkpoint_dialog.h"

#include "core/debug/mcp_debug_keys.h"

#include "testing/fake_node_agent/reply_gate.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>
#include <QStackedWidget>

namespace tolvane::test {
namespace {

// Each checkpoint built here belongs to thread t1 and covers offsets 0 to 40 at history revision
// 7; only the id and the status vary. The tests that list one pass its summary text to
// allowShownData first.
llm::ThreadCheckpoint checkpoint(const std::string& id, llm::ThreadCheckpointStatus status)
{
    llm::ThreadCheckpoint made;
    made.set_checkpoint_id(id);
    made.set_thread_id("t1");
    made.set_status(status);
    made.set_trigger(llm::THREAD_CHECKPOINT_TRIGGER_AUTO);
    made.set_source_start_offset(0);
    made.set_source_end_offset(40);
    made.set_source_history_revision(7);
    made.set_input_tokens(1200);
    made.set_output_tokens(300);
    made.mutable_summary()->set_task_context("整理季度报告的数据来源");
    return made;
}

class CheckpointDialogTest : public ThreadToolsTest {
protected:
    // The project names the same p1 and t1 that pushListing puts into its replies. A dialog opened
    // for another thread id would not find its thread in them.
    void SetUp() override
    {
        ThreadToolsTest::SetUp();
        watchFeedback();
        project.id = QStringLiteral("p1");
        project.threadId = QStringLiteral("t1");
    }

    // Queues what one load of the dialog consumes: the thread listing, where t1 is looked up, and
    // then the checkpoint listing. Each reload a test sets off needs a further call, made before
    // the click that starts it. t0 stands ahead of t1, so the thread has to be picked by its id
    // and not by its position.
    void pushListing(std::vector<llm::ThreadCheckpoint> listed, const std::string& active = {},
        std::shared_ptr<ReplyGate> gate = {})
    {
        llm::Thread thread = userThread("t1", "p1");
        thread.set_active_checkpoint_id(active);
        pushThreads({userThread("t0", "p1"), thread});
        llm::ListThreadCheckpointsResponse reply;
        reply.set_success(true);
        for (const auto& entry : listed)
            *reply.add_checkpoints() = entry;
        // The gate holds back only this second reply. The thread listing is answered regardless,
        // so a held load stops with its checkpoint request already sent.
        threads.listThreadCheckpoints.push(UnaryReply<llm::ListThreadCheckpointsResponse>::success(reply, gate));
    }

    // show() hands back a coroutine task and not the dialog, so the dialog is found by its object
    // name under the window. The lookup comes straight after the call, without pumping events, so
    // the dialog has to exist by the time show() first suspends.
    ThreadCheckpointDialog* open()
    {
        opened.emplace(ThreadCheckpointDialog::show(placed.view(), container, project));
        auto* dialog = placed.view()->window()->findChild<ThreadCheckpointDialog*>(QStringLiteral("llm_checkpoint_history"));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // Looks for the row afresh at each call, so it can be polled while a reload replaces the rows.
    bool listed(ThreadCheckpointDialog* dialog, const std::string& id)
    {
        return dialog->findChild<QWidget*>(MCPDebugKeys::llmCheckpointItem(QString::fromStdString(id))) != nullptr;
    }

    // Page 2 is the one expected whenever no list is shown: after the scope moved away and after a
    // failed load.
    int bodyPage(ThreadCheckpointDialog* dialog)
    {
        return dialog->findChild<QStackedWidget*>(QStringLiteral("llm_checkpoint_body"))->currentIndex();
    }

    // Null while no preview is open, which is how the tests wait for it to appear and to close.
    QWidget* previewDialog() { return placed.view()->window()->findChild<QWidget*>(QStringLiteral("llm_checkpoint_preview_dialog")); }

    ChatProject project;
    // Keeps the task from show() for as long as the fixture lives; it is empty until open() runs.
    std::optional<QCoro::Task<void>> opened;
};

// Builds the preview reply for a checkpoint. The numbers fit together: 52 messages in all with 12
// after the checkpoint leave the 40 that its source range covers.
llm::ThreadCheckpointRestorePreviewResponse previewOf(const llm::ThreadCheckpoint& target,
    llm::ThreadCheckpointRestoreEligibility eligibility, std::vector<llm::ThreadCheckpointRestoreBlocker> blockers = {})
{
    llm::ThreadCheckpointRestorePreviewResponse reply;
    reply.set_success(true);
    llm::ThreadCheckpointRestorePreview& preview = *reply.mutable_preview();
    *preview.mutable_checkpoint() = target;
    // Version 3 and revision 9 must come back in the restore request. Revision 9 differs from the
    // checkpoint's own 7, so a request filled from the wrong one would show.
    preview.set_thread_version(3);
    preview.set_history_revision(9);
    preview.set_total_message_count(52);
    preview.set_messages_after_checkpoint(12);
    preview.set_model_context_window(128000);
    preview.set_current_provider_id("provider-a");
    preview.set_current_model_name("model-x");
    preview.set_eligibility(eligibility);
    for (auto blocker : blockers)
        preview.add_blockers(blocker);
    return reply;
}

// Two presses of Restore in the same preview, the first answered with a failure and the second
// with success. Both requests are compared at the end.
TEST_F(CheckpointDialogTest, RestoreRepeatsItsRequestIdAfterAFailureThenClosesThePreviewAndReloads)
{
    test::allowShownData({QStringLiteral("整理季度报告的数据来源")});
    const llm::ThreadCheckpoint done = checkpoint("c1", llm::THREAD_CHECKPOINT_STATUS_COMPLETED);
    pushListing({done, checkpoint("c2", llm::THREAD_CHECKPOINT_STATUS_FAILED)});
    ThreadCheckpointDialog* dialog = open();
    ASSERT_TRUE(pumpUntil([&] { return listed(dialog, "c1"); }));
    shoot(QStringLiteral("checkpoints"));

    threads.previewRestore.push(UnaryReply<llm::ThreadCheckpointRestorePreviewResponse>::success(
        previewOf(done, llm::THREAD_CHECKPOINT_RESTORE_ELIGIBILITY_ELIGIBLE)));
    button(MCPDebugKeys::llmCheckpointPreview(QStringLiteral("c1")))->click();
    // The Restore button appears only once the eligible preview has arrived, so waiting for it
    // covers the reply as well.
    ASSERT_TRUE(pumpUntil([&] { return button(MCPDebugKeys::llmCheckpointRestore(QStringLiteral("c1"))) != nullptr; }));
    // The checkpoint stays busy for as long as its preview is open, not just while the preview is
    // being fetched, and refresh is held off with it.
    EXPECT_EQ(dialog->busyCheckpointId(), QStringLiteral("c1"));
    EXPECT_FALSE(button<QToolButton>(QStringLiteral("llm_checkpoint_refresh"))->isEnabled());
    shoot(QStringLiteral("checkpoint_preview"));

    threads.restoreThreadCheckpoint.push(UnaryReply<llm::RestoreThreadCheckpointResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    button(MCPDebugKeys::llmCheckpointRestore(QStringLiteral("c1")))->click();
    ASSERT_TRUE(pumpUntil([&] { return !errors().isEmpty(); }));
    // Only the start is compared, which leaves room for the reason after it.
    EXPECT_TRUE(errors().front().startsWith(tolvane::tr(QStringLiteral("llm.checkpoint.restore_failed"))));
    // The preview has to survive the failure, since the second press uses its Restore button.
    EXPECT_NE(previewDialog(), nullptr);

    llm::RestoreThreadCheckpointResponse restored;
    restored.set_success(true);
    *restored.mutable_result()->mutable_checkpoint() = done;
    threads.restoreThreadCheckpoint.push(UnaryReply<llm::RestoreThreadCheckpointResponse>::success(restored));
    // Queued before the click because a successful restore reloads the list by itself. This time
    // the thread names c1 as its active checkpoint.
    pushListing({done}, "c1");
    button(MCPDebugKeys::llmCheckpointRestore(QStringLiteral("c1")))->click();
    ASSERT_TRUE(pumpUntil([&] { return previewDialog() == nullptr && dialog->busyCheckpointId().isEmpty(); }));
    // The reload may still be running when the preview has closed, so its end is awaited
    // separately before the new rows are examined.
    ASSERT_TRUE(pumpUntil([&] { return !dialog->isLoading() && listed(dialog, "c1"); }));

    const auto restores = threads.checkpointRestores();
    ASSERT_EQ(restores.size(), 2u);
    // Two empty ids would also be equal, so the first is checked for content before the
    // comparison.
    EXPECT_FALSE(restores[0].request_id().empty());
    EXPECT_EQ(restores[0].request_id(), restores[1].request_id());
    EXPECT_EQ(restores[1].expected_thread_version(), 3);
    EXPECT_EQ(restores[1].expected_history_revision(), 9);
    EXPECT_EQ(successes(), QStringList{tolvane::tr(QStringLiteral("llm.checkpoint.restore_success"))});
    // The reloaded thread names c1 as its start: it shows the chip and offers nothing.
    EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("llm_checkpoint_active")), nullptr);
    EXPECT_EQ(button(MCPDebugKeys::llmCheckpointPreview(QStringLiteral("c1"))), nullptr);
}

// The first retry is held at a gate to look at the busy state, then fails. Two more retries of c1
// succeed, which shows when the request id is kept and when it is renewed.
TEST_F(CheckpointDialogTest, ARetryKeepsItsIdUntilItSucceedsAndHoldsEveryOtherOperationMeanwhile)
{
    test::allowShownData({QStringLiteral("整理季度报告的数据来源")});
    const std::vector<llm::ThreadCheckpoint> listing{checkpoint("c1", llm::THREAD_CHECKPOINT_STATUS_STALE),
        checkpoint("c2", llm::THREAD_CHECKPOINT_STATUS_CANCELLED)};
    pushListing(listing);
    ThreadCheckpointDialog* dialog = open();
    ASSERT_TRUE(pumpUntil([&] { return listed(dialog, "c2"); }));
    const QString retryC1 = MCPDebugKeys::llmCheckpointRetry(QStringLiteral("c1"));
    const QString retryC2 = MCPDebugKeys::llmCheckpointRetry(QStringLiteral("c2"));

    auto gate = std::make_shared<ReplyGate>();
    threads.retryThreadCheckpoint.push(UnaryReply<llm::ThreadCheckpointResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"), gate));
    button(retryC1)->click();
    // The request has reached the fake agent and waits there, so the checks below see the dialog
    // in the middle of an operation.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    EXPECT_FALSE(button(retryC1)->isEnabled());
    EXPECT_TRUE(button(retryC2)->isEnabled());
    // The count of three retries at the end proves this click sent nothing; it would have been a
    // fourth.
    button(retryC2)->click();   // looks enabled, does nothing
    EXPECT_FALSE(button(QStringLiteral("llm_checkpoint_compact"))->isEnabled());
    EXPECT_FALSE(button<QToolButton>(QStringLiteral("llm_checkpoint_refresh"))->isEnabled());
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return dialog->busyCheckpointId().isEmpty(); }));
    ASSERT_EQ(errors().size(), 1);

    llm::ThreadCheckpointResponse done;
    done.set_success(true);
    done.mutable_checkpoint()->set_status(llm::THREAD_CHECKPOINT_STATUS_COMPLETED);
    threads.retryThreadCheckpoint.push(UnaryReply<llm::ThreadCheckpointResponse>::success(done));
    threads.retryThreadCheckpoint.push(UnaryReply<llm::ThreadCheckpointResponse>::success(done));
    // One listing for each of the two successes, as each reloads the list. They still give c1 as
    // stale, so its Retry button is there to be pressed again.
    pushListing(listing);
    pushListing(listing);
    button(retryC1)->click();
    ASSERT_TRUE(pumpUntil([&] { return successes().size() == 1 && !dialog->isLoading(); }));
    // The reload replaces the rows, so the button is looked up again and may be missing for a
    // moment.
    ASSERT_TRUE(pumpUntil([&] { return dialog->busyCheckpointId().isEmpty() && button(retryC1); }));
    button(retryC1)->click();
    ASSERT_TRUE(pumpUntil([&] { return successes().size() == 2 && dialog->busyCheckpointId().isEmpty(); }));

    const auto retries = threads.checkpointRetries();
    ASSERT_EQ(retries.size(), 3u);
    EXPECT_EQ(retries[0].request_id(), retries[1].request_id());
    // The success of the second request ended the life of its id, so the third press on the same
    // checkpoint starts a new one.
    EXPECT_NE(retries[1].request_id(), retries[2].request_id());
    EXPECT_EQ(retries[0].failed_checkpoint_id(), "c1");
    // No preview was asked for here, so this version comes from the thread in the listing.
    EXPECT_EQ(retries[0].expected_thread_version(), 3);
}

TEST_F(CheckpointDialogTest, AScopeThatMovesOnClearsTheListAtOnceEvenUnderALoadInFlight)
{
    test::allowShownData({QStringLiteral("整理季度报告的数据来源")});
    pushListing({checkpoint("c1", llm::THREAD_CHECKPOINT_STATUS_COMPLETED)});
    ThreadCheckpointDialog* dialog = open();
    ASSERT_TRUE(pumpUntil([&] { return listed(dialog, "c1"); }));

    switchScope(routingScope(QStringLiteral("p2")));
    // A single turn of the event loop and no pumpUntil: the list has to go at once, not at some
    // later time.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->showsLoadedData());
    EXPECT_EQ(bodyPage(dialog), 2);
    EXPECT_FALSE(button(QStringLiteral("llm_checkpoint_compact"))->isEnabled());

    // Back under the first scope, a refresh whose reply lands after another switch leaves no
    // spinner behind and shows nothing of the old list.
    switchScope(routingScope(QStringLiteral("p1")));
    auto gate = std::make_shared<ReplyGate>();
    pushListing({checkpoint("c1", llm::THREAD_CHECKPOINT_STATUS_COMPLETED)}, {}, gate);
    dialog->refresh();
    // Without this wait the scope could move before the request was sent, and no load would be in
    // flight.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    EXPECT_TRUE(dialog->isLoading());
    // No scope at all this time, where the first switch went to another project.
    switchScope(std::nullopt);
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return !dialog->isLoading(); }));
    // One more turn, so that a late rendering of the discarded reply would show up in the checks
    // below.
    QCoreApplication::processEvents();
    EXPECT_EQ(bodyPage(dialog), 2);
    EXPECT_FALSE(listed(dialog, "c1"));
    // A reply dropped because the scope moved is not reported as a failure.
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(CheckpointDialogTest, ABlockedPreviewListsItsBlockersAndOffersNoRestore)
{
    test::allowShownData({QStringLiteral("整理季度报告的数据来源")});
    const llm::ThreadCheckpoint done = checkpoint("c1", llm::THREAD_CHECKPOINT_STATUS_COMPLETED);
    pushListing({done});
    ThreadCheckpointDialog* dialog = open();
    ASSERT_TRUE(pumpUntil([&] { return listed(dialog, "c1"); }));
    threads.previewRestore.push(UnaryReply<llm::ThreadCheckpointRestorePreviewResponse>::success(previewOf(done,
        llm::THREAD_CHECKPOINT_RESTORE_ELIGIBILITY_BLOCKED,
        {llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_ACTIVE_RUN, llm::THREAD_CHECKPOINT_RESTORE_BLOCKER_SOURCE_HASH_MISMATCH})));
    button(MCPDebugKeys::llmCheckpointPreview(QStringLiteral("c1")))->click();
    // Waits for the dialog itself, since a blocked preview has no Restore button to wait for.
    ASSERT_TRUE(pumpUntil([&] { return previewDialog() != nullptr; }));
    QStringList blockers;
    for (auto* label : previewDialog()->findChildren<QLabel*>(QStringLiteral("llm_checkpoint_blocker")))
        blockers.append(label->text());
    // The lists are compared in order, so the blockers must appear as the reply gave them, one
    // label each.
    EXPECT_EQ(blockers, (QStringList{QStringLiteral("• ") + tolvane::tr(QStringLiteral("llm.checkpoint.blocker.active_run")),
        QStringLiteral("• ") + tolvane::tr(QStringLiteral("llm.checkpoint.blocker.hash_mismatch"))}));
    EXPECT_EQ(button(MCPDebugKeys::llmCheckpointRestore(QStringLiteral("c1"))), nullptr);
    // Cancelling is enough to end the busy state; no restore has to be sent.
    button(QStringLiteral("llm_checkpoint_preview_cancel"))->click();
    ASSERT_TRUE(pumpUntil([&] { return dialog->busyCheckpointId().isEmpty(); }));
}

TEST_F(CheckpointDialogTest, AThreadNoLongerListedFailsTheLoadAndShowsTheEmptyText)
{
    // Only t0 is listed and no checkpoint reply is queued, because the load must stop at the
    // missing thread.
    pushThreads({userThread("t0", "p1")});
    ThreadCheckpointDialog* dialog = open();
    ASSERT_TRUE(pumpUntil([&] { return !dialog->isLoading(); }));
    EXPECT_EQ(errors(), QStringList{tolvane::tr(QStringLiteral("llm.checkpoint.load_failed"))});
    EXPECT_EQ(bodyPage(dialog), 2);
    EXPECT_FALSE(button(QStringLiteral("llm_checkpoint_compact"))->isEnabled());
    // Confirms where the load ended: the checkpoints of t1 were not asked for.
    EXPECT_TRUE(threads.checkpointListings().empty());
}

} // namespace
} // namespace tolvane::test
