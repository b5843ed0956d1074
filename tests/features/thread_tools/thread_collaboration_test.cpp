// The collaboration dialog and its activity against the fake node agent: the watch from the
// cursor and the 2 s poll in fake time (only while expanded and while the first page holds a
// running message; the cursor never goes back), the send's request id kept across a failure and
// renewed by an edit, the deliver-only wording, and how a row reads.

#include "thread_tools_fixture.h"

#include "features/thread_tools/collaboration/collaboration_activity_item.h"
#include "features/thread_tools/collaboration/thread_collaboration_activity.h"
#include "features/thread_tools/collaboration/thread_collaboration_dialog.h"

#include "core/debug/mcp_debug_keys.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>

namespace tolvane::test {
namespace {

// A message from t2 to t1, so it is incoming as seen from t1. The sequence is what moves the
// activity's cursor, and the execution status decides whether the poll goes on. The default is
// completed, which keeps no poll alive.
llm::AgentMessage agentMessage(const std::string& id, std::int64_t sequence,
    llm::AgentMessageExecutionStatus execution = llm::AGENT_MESSAGE_EXECUTION_STATUS_COMPLETED)
{
    llm::AgentMessage message;
    message.set_message_id(id);
    message.set_source_thread_id("t2");
    message.set_target_thread_id("t1");
    message.set_kind(llm::AGENT_MESSAGE_KIND_RESULT);
    message.set_status(llm::AGENT_MESSAGE_STATUS_DELIVERED);
    message.set_execution_status(execution);
    message.set_read_status(llm::AGENT_MESSAGE_READ_STATUS_UNREAD);
    message.set_activity_sequence(sequence);
    message.set_content("数据表已整理完毕，请检查第三季度。");
    return message;
}

// Wraps the messages as one whole listing: the total equals the page's size and no next page token
// is set. A test that wants further pages adds the token itself.
llm::ListThreadCollaborationResponse pageOf(std::vector<llm::AgentMessage> messages)
{
    llm::ListThreadCollaborationResponse page;
    page.set_success(true);
    for (const auto& message : messages)
        *page.add_messages() = message;
    page.set_total_count(static_cast<int>(messages.size()));
    return page;
}

// A stream event whose message id follows from its sequence: streamed(9) carries s9 with sequence
// 9, already completed.
llm::ThreadCollaborationEvent streamed(std::int64_t sequence)
{
    llm::ThreadCollaborationEvent event;
    *event.mutable_message() = agentMessage("s" + std::to_string(sequence), sequence);
    return event;
}

// Opens the dialog for thread t1 with two possible peers: t2, which has a title, and t3, an
// untitled agent thread whose parent is t1.
class CollaborationTest : public ThreadToolsTest {
protected:
    void SetUp() override
    {
        ThreadToolsTest::SetUp();
        watchFeedback();
        project.id = QStringLiteral("p1");
        // The blanks around the id are on purpose. The tests expect plain t1 in the watch and in
        // the send request, so the dialog has to trim it.
        project.threadId = QStringLiteral(" t1 ");
        llm::Thread peer = userThread("t2", "p1");
        peer.set_title("季度报告");
        llm::Thread agent = userThread("t3", "p1");
        agent.set_kind(llm::THREAD_KIND_AGENT);
        agent.set_parent_thread_id("t1");
        // t1 is in the listing too, yet the send form must offer only the other two as targets.
        pushThreads({userThread("t1", "p1"), peer, agent});
    }

    // The dialog is found by its object name right after show() returns its task, so it has to
    // exist before the task first suspends.
    ThreadCollaborationDialog* open()
    {
        opened.emplace(ThreadCollaborationDialog::show(placed.view(), container, project));
        auto* dialog = placed.view()->window()->findChild<ThreadCollaborationDialog*>(
            QStringLiteral("llm_thread_collaboration_dialog"));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // Queues one answer for one listing request. The expand, a poll, a refresh and a stream event
    // may each use one up, so it is called before the step that sends the request.
    void pushListing(std::vector<llm::AgentMessage> messages)
    {
        threads.listThreadCollaboration.push(UnaryReply<llm::ListThreadCollaborationResponse>::success(pageOf(std::move(messages))));
    }

    ChatProject project;
    std::optional<QCoro::Task<void>> opened;
};

// Follows one activity through its life: expand, poll while something runs, reload on a stream
// event, ignore an older page, collapse and expand again. The number of listing requests, from 1
// to 5, tells at each step whether a request was sent.
TEST_F(CollaborationTest, WatchesFromTheCursorAndPollsEveryTwoSecondsOnlyWhileExpandedAndRunning)
{
    test::allowShownData({QStringLiteral("数据表已整理完毕"), QStringLiteral("请检查第三季度")});
    // Set up before the dialog opens, so that the poll's timer is started under fake time.
    ScopedFakeClock time;
    // Holds back the event with sequence 9 until the polling has been checked; it would otherwise
    // move the cursor and cause a reload too early.
    auto streamGate = std::make_shared<ReplyGate>();
    threads.watchThreadCollaboration.push(StreamScript<llm::ThreadCollaborationEvent>()
            .waitFor(streamGate)
            .message(streamed(9))
            .stayOpen());
    // The second script answers the watch that starts when the activity is expanded again.
    threads.watchThreadCollaboration.push(StreamScript<llm::ThreadCollaborationEvent>().stayOpen());
    ThreadCollaborationDialog* dialog = open();
    ThreadCollaborationActivity* activity = dialog->activity();
    ASSERT_NE(activity, nullptr);
    EXPECT_TRUE(threads.collaborationListings().empty());   // collapsed: nothing asked yet

    pushListing({agentMessage("m1", 5, llm::AGENT_MESSAGE_EXECUTION_STATUS_RUNNING)});
    activity->setExpanded(true);
    ASSERT_TRUE(pumpUntil([&] { return activity->isWatching() && activity->isPolling(); }));
    // The cursor takes the sequence of the message on the page, and the watch below asks for what
    // comes after it.
    EXPECT_EQ(activity->cursor(), 5);
    ASSERT_TRUE(pumpUntil([&] { return threads.watches().size() == 1; }));
    EXPECT_EQ(threads.watches()[0].after_activity_sequence(), 5);
    EXPECT_EQ(threads.watches()[0].thread_id(), "t1");
    shoot(QStringLiteral("collaboration"));

    // Still running after the poll: another poll; then done: no more.
    pushListing({agentMessage("m1", 5, llm::AGENT_MESSAGE_EXECUTION_STATUS_RUNNING)});
    // Both sides of the interval are tried: after 1999 ms there is still one listing, and the next
    // millisecond brings the second.
    time.advance(1999);
    EXPECT_EQ(threads.collaborationListings().size(), 1u);
    time.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return threads.collaborationListings().size() == 2 && activity->isPolling(); }));
    // m1 comes back completed with sequence 6, so this poll moves the cursor from 5 to 6 and is
    // the last one.
    pushListing({agentMessage("m1", 6)});
    time.advance(2000);
    ASSERT_TRUE(pumpUntil([&] { return threads.collaborationListings().size() == 3 && activity->cursor() == 6; }));
    EXPECT_FALSE(activity->isPolling());

    // New activity on the stream moves the cursor and reloads the first page.
    pushListing({agentMessage("m1", 6), agentMessage("s9", 9)});
    // The event carries sequence 9, which lies beyond the cursor at 6, so it leads to a fourth
    // listing. Nothing on that page is running.
    streamGate->open();
    ASSERT_TRUE(pumpUntil([&] { return threads.collaborationListings().size() == 4 && activity->cursor() == 9; }));

    // A late, older page cannot move the cursor back.
    pushListing({agentMessage("m1", 4, llm::AGENT_MESSAGE_EXECUTION_STATUS_PENDING)});
    activity->refresh();
    // The page's only message is pending, and the poll starts again for it: waiting to run counts
    // the same as running.
    ASSERT_TRUE(pumpUntil([&] { return threads.collaborationListings().size() == 5 && activity->isPolling(); }));
    // The page offered sequence 4, and the cursor keeps the higher 9.
    EXPECT_EQ(activity->cursor(), 9);

    // Collapsing stops the poll and the watch; expanding restarts only the watch, from the cursor.
    activity->setExpanded(false);
    // Checked without pumping events, so both must stop within the call that collapses the
    // activity.
    EXPECT_FALSE(activity->isPolling());
    EXPECT_FALSE(activity->isWatching());
    // Time for five polls. The listing count is still 5 further down, so none of them was sent.
    time.advance(10'000);
    activity->setExpanded(true);
    ASSERT_TRUE(pumpUntil([&] { return threads.watches().size() == 2; }));
    // The new watch goes on from 9, so activity already seen is not asked for again.
    EXPECT_EQ(threads.watches()[1].after_activity_sequence(), 9);
    EXPECT_EQ(threads.collaborationListings().size(), 5u);
    // The last page held a pending message, yet expanding alone does not bring the poll back.
    EXPECT_FALSE(activity->isPolling());
}

// Two refreshes overlap and their replies arrive in reverse order. The newer reply decides whether
// to poll, while the cursor still takes the highest sequence from either.
TEST_F(CollaborationTest, AnOlderPageAnsweringLastDoesNotStopThePollANewerOneStarted)
{
    test::allowShownData({QStringLiteral("数据表已整理完毕"), QStringLiteral("请检查第三季度")});
    ScopedFakeClock time;
    threads.watchThreadCollaboration.push(StreamScript<llm::ThreadCollaborationEvent>().stayOpen());
    ThreadCollaborationActivity* activity = open()->activity();
    pushListing({agentMessage("m1", 5, llm::AGENT_MESSAGE_EXECUTION_STATUS_RUNNING)});
    activity->setExpanded(true);
    ASSERT_TRUE(pumpUntil([&] { return activity->isPolling(); }));

    // The older refresh finds nothing running, but answers only after the newer one did.
    auto held = std::make_shared<ReplyGate>();
    threads.listThreadCollaboration.push(UnaryReply<llm::ListThreadCollaborationResponse>::success(
        pageOf({agentMessage("m1", 7)}), held));
    activity->refresh();
    // Makes sure the held request is the older one; the second refresh is started only after it
    // has arrived.
    ASSERT_TRUE(pumpUntil([&] { return held->waiting() == 1; }));
    pushListing({agentMessage("m1", 6, llm::AGENT_MESSAGE_EXECUTION_STATUS_RUNNING)});
    activity->refresh();
    // Three listings by now: the one from expanding, the held one and the newer one, which found
    // m1 running.
    ASSERT_TRUE(pumpUntil([&] { return threads.collaborationListings().size() == 3 && activity->isPolling(); }));
    held->open();
    // The late reply has sequence 7 against the newer one's 6. Seeing the cursor reach 7 proves
    // the late reply was handled, so the check that follows does not pass merely by coming too
    // early.
    ASSERT_TRUE(pumpUntil([&] { return activity->cursor() == 7; }));
    EXPECT_TRUE(activity->isPolling());
}

// A node agent whose third page hands back the second page's token again: asking on would bring
// the second page's messages once more. The activity stops asking there and shows none twice.
TEST_F(CollaborationTest, AnActivityListingThatRepeatsAPageTokenEndsWithoutShowingAMessageTwice)
{
    test::allowShownData({QStringLiteral("数据表已整理完毕"), QStringLiteral("请检查第三季度")});
    threads.watchThreadCollaboration.push(StreamScript<llm::ThreadCollaborationEvent>().stayOpen());
    // Makes a page of 20 messages starting at the given number, with sequences one higher than the
    // number: pageFrom(20, "p3") holds m20 to m39 with sequences 21 to 40.
    const auto pageFrom = [](int first, const std::string& next) {
        std::vector<llm::AgentMessage> messages;
        for (int n = first; n < first + 20; ++n)
            messages.push_back(agentMessage("m" + std::to_string(n), n + 1));
        llm::ListThreadCollaborationResponse page = pageOf(messages);
        page.set_next_page_token(next);
        return page;
    };
    // The tokens handed out are p2, p3 and p2 again, so the request after the third page would
    // repeat the second.
    for (const auto& page : {pageFrom(0, "p2"), pageFrom(20, "p3"), pageFrom(40, "p2")})
        threads.listThreadCollaboration.push(UnaryReply<llm::ListThreadCollaborationResponse>::success(page));
    // What the node agent answers a page token it handed out before: the same page again.
    threads.listThreadCollaboration.setFallback(UnaryReply<llm::ListThreadCollaborationResponse>::success(pageFrom(20, "p3")));
    ThreadCollaborationDialog* dialog = open();
    ThreadCollaborationActivity* activity = dialog->activity();
    activity->setExpanded(true);
    // Searches again at each call, because loading more replaces the rows and a kept pointer could
    // dangle.
    const auto rows = [&] { return activity->findChildren<CollaborationActivityItem*>(); };
    // Counts rows that are not hidden relative to the activity. Replaced rows stay children until
    // they are deleted, so counting the children alone could give too many.
    const auto shownRows = [&] {
        int shown = 0;
        for (CollaborationActivityItem* row : rows())
            shown += row->isVisibleTo(activity) ? 1 : 0;
        return shown;
    };
    // Null once the activity has no further page to offer, which is what ends the loop below.
    const auto loadMore = [&] { return activity->findChild<QPushButton*>(QStringLiteral("llm_thread_collaboration_load_more")); };
    ASSERT_TRUE(pumpUntil([&] { return shownRows() == 20 && loadMore() != nullptr; }));
    // Starts at 2 because expanding already sent the first listing. The second answer gives p3 and
    // the button stays; the third gives the old p2 and the button goes. The limit of 5 keeps the
    // test finite if the activity went on asking.
    for (std::size_t asked = 2; loadMore() != nullptr && asked <= 5; ++asked) {
        loadMore()->click();
        ASSERT_TRUE(pumpUntil([&] {
            // The button is disabled while its request runs, so a step is complete when it is
            // enabled again or gone.
            return threads.collaborationListings().size() == asked && (loadMore() == nullptr || loadMore()->isEnabled());
        }));
    }
    EXPECT_EQ(loadMore(), nullptr);
    // Exactly three requests, so the fallback reply was not used.
    ASSERT_EQ(threads.collaborationListings().size(), 3u);
    EXPECT_EQ(threads.collaborationListings().back().page_token(), "p3");
    // The page that handed back an old token is not to be trusted: the first two stay.
    // The rows of the last rendering are shown a turn later; the ones it replaced go.
    QCoreApplication::processEvents();
    // Widgets given to deleteLater may outlast processEvents when no event loop is running, so
    // their deletion is forced here before the rows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Two pages of 20. The messages m40 to m59 of the third page are left out along with its
    // token.
    EXPECT_EQ(shownRows(), 40);
}

// Three sends: two with the same content that fail, then one with the trigger switch changed that
// succeeds. Their request ids are compared at the end.
TEST_F(CollaborationTest, ASendRepeatsItsRequestIdAfterAFailureAndAnEditRenewsIt)
{
    ThreadCollaborationDialog* dialog = open();
    auto* target = button<QComboBox>(QStringLiteral("llm_thread_target"));
    // Two entries for three listed threads, as a thread cannot be its own target.
    ASSERT_TRUE(pumpUntil([&] { return target->isVisibleTo(dialog) && target->count() == 2; }));
    EXPECT_EQ(target->itemText(0), QStringLiteral("季度报告 · ") + tolvane::tr(QStringLiteral("llm.collaboration.thread_kind.user")));
    // t3 has no title, so its id stands in for one, and the suffix for a child thread follows from
    // its parent being t1.
    EXPECT_EQ(target->itemText(1), QStringLiteral("t3 · ") + tolvane::tr(QStringLiteral("llm.collaboration.thread_kind.agent"))
            + tolvane::tr(QStringLiteral("llm.collaboration.thread_child")));
    auto* message = button<QPlainTextEdit>(QStringLiteral("llm_thread_message"));
    auto* send = button(QStringLiteral("llm_thread_send"));

    // Blank input is refused before anything is sent.
    message->setPlainText(QStringLiteral("   "));
    // No target has been chosen yet either, so one click has to bring up both error labels.
    send->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(button<QLabel>(QStringLiteral("llm_thread_target_error"))->isVisibleTo(dialog));
    EXPECT_TRUE(button<QLabel>(QStringLiteral("llm_thread_message_error"))->isVisibleTo(dialog));
    EXPECT_TRUE(threads.sentMessages().empty());

    target->setCurrentIndex(0);
    message->setPlainText(QStringLiteral("请把图表换成公司配色"));
    // Scrolls each area to its end so that the picture shows the lower part of the form.
    for (auto* scroll : dialog->findChildren<QScrollArea*>())
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    shoot(QStringLiteral("collaboration_form"));
    llm::ThreadResponse peer;
    peer.set_success(true);
    *peer.mutable_thread() = userThread("t2", "p1", 7);
    // One thread reply for each of the three sends below.
    for (int i = 0; i < 3; ++i)
        threads.getThread.push(UnaryReply<llm::ThreadResponse>::success(peer));
    threads.sendAgentMessage.push(UnaryReply<llm::AgentMessageResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    send->click();
    // The error can be shown before the send has fully ended, so the test also waits until the
    // dialog accepts another press.
    ASSERT_TRUE(pumpUntil([&] { return errors().size() == 1 && !dialog->isSending(); }));
    // The wording has the error text inside it. It is therefore rendered with an empty error and
    // only its first three characters are compared.
    EXPECT_TRUE(errors()[0].startsWith(tolvane::tr(QStringLiteral("llm.collaboration.failed"), std::nullopt,
        {{QStringLiteral("error"), QString()}}).left(3)));

    threads.sendAgentMessage.push(UnaryReply<llm::AgentMessageResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    // Nothing was edited since the failure, so this press must carry the same request id as the
    // first.
    send->click();
    ASSERT_TRUE(pumpUntil([&] { return errors().size() == 2 && !dialog->isSending(); }));

    // Deliver only: a different switch means a new request id, and other words.
    button<QCheckBox>(QStringLiteral("llm_thread_trigger_turn"))->setChecked(false);
    // The button changes its words together with the switch, before anything is sent.
    EXPECT_EQ(send->text(), tolvane::tr(QStringLiteral("llm.collaboration.deliver_only")));
    llm::AgentMessageResponse sent;
    sent.set_success(true);
    sent.mutable_message()->set_message_id("m-new");
    threads.sendAgentMessage.push(UnaryReply<llm::AgentMessageResponse>::success(sent));
    send->click();
    ASSERT_TRUE(pumpUntil([&] { return successes().size() == 1; }));
    EXPECT_EQ(successes()[0], tolvane::tr(QStringLiteral("llm.collaboration.sent")));
    // A successful send closes the dialog. It is looked up by type, as the pointer from open() may
    // no longer be valid here.
    ASSERT_TRUE(pumpUntil([&] { return placed.view()->window()->findChild<ThreadCollaborationDialog*>() == nullptr; }));

    const auto requests = threads.sentMessages();
    ASSERT_EQ(requests.size(), 3u);
    // The failure kept the id for the second press; the changed switch gave the third request a
    // new one.
    EXPECT_EQ(requests[0].request_id(), requests[1].request_id());
    EXPECT_NE(requests[1].request_id(), requests[2].request_id());
    // The project holds this id with blanks around it, so this also checks the trimming.
    EXPECT_EQ(requests[0].source_thread_id(), "t1");
    EXPECT_EQ(requests[0].target_thread_id(), "t2");
    EXPECT_EQ(requests[0].kind(), llm::AGENT_MESSAGE_KIND_USER_GUIDANCE);
    EXPECT_TRUE(requests[0].trigger_turn());
    EXPECT_FALSE(requests[2].trigger_turn());
}

// Builds titles and rows directly, without the dialog or the fake agent.
TEST(CollaborationActivityItem, TitlesNameDirectionKindStatusAndReadState)
{
    // This test has no fixture to set up the translations, so it loads a table itself and waits
    // for it before any text is compared.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // The table is shared beyond this test, so the guard resets it on each way out of the
    // function.
    const auto reset = qScopeGuard([] { setEffectiveTranslationTable(nullptr); });
    llm::AgentMessage incoming = agentMessage("m1", 1, llm::AGENT_MESSAGE_EXECUTION_STATUS_UNSPECIFIED);
    // Without a kind, the title leaves that part out and puts nothing in its place.
    llm::AgentMessage unspecified = incoming;
    unspecified.set_kind(llm::AGENT_MESSAGE_KIND_UNSPECIFIED);
    llm::AgentMessage read = agentMessage("m2", 2, llm::AGENT_MESSAGE_EXECUTION_STATUS_RUNNING);
    read.set_read_status(llm::AGENT_MESSAGE_READ_STATUS_READ);
    const auto t = [](const char* key) { return tolvane::tr(QString::fromLatin1(key)); };
    // An execution status, when there is one, takes the place of the delivery status: the running
    // message reads as running, and the one without it as delivered. The read state appears only
    // on incoming rows, so the same read message loses that part when it is outgoing.
    const struct {
        llm::AgentMessage message;
        bool outgoing;
        QStringList parts;
    } cases[] = {
        {incoming, false, {t("llm.collaboration.incoming"), t("llm.collaboration.kind.result"),
                              t("llm.collaboration.status.delivered"), t("llm.collaboration.read.unread")}},
        {unspecified, false, {t("llm.collaboration.incoming"), t("llm.collaboration.status.delivered"),
                                 t("llm.collaboration.read.unread")}},
        {read, false, {t("llm.collaboration.incoming"), t("llm.collaboration.kind.result"),
                          t("llm.collaboration.execution.running"), t("llm.collaboration.read.read")}},
        {read, true, {t("llm.collaboration.outgoing"), t("llm.collaboration.kind.result"),
                         t("llm.collaboration.execution.running")}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CollaborationActivityItem::titleOf(row.message, row.outgoing), row.parts.join(QStringLiteral(" · ")));

    // Outgoing rows have no mark-read; an attention message shows the warning even when unread.
    llm::AgentMessage urgent = incoming;
    urgent.set_needs_attention(true);
    // The row is given a mark-read callback like the incoming one below, so it is the direction
    // alone that keeps the button away.
    CollaborationActivityItem outgoingRow(incoming, true, {}, [](const llm::AgentMessage&) {});
    EXPECT_EQ(outgoingRow.findChild<QToolButton*>(MCPDebugKeys::llmThreadCollaborationMarkRead(QStringLiteral("m1"))), nullptr);
    CollaborationActivityItem urgentRow(urgent, false, {}, [](const llm::AgentMessage&) {});
    EXPECT_EQ(urgentRow.findChild<QLabel*>(QStringLiteral("llm_thread_collaboration_icon"))->property("glyph").toString(),
        QStringLiteral("warning"));
    // The warning replaces only the icon; an unread incoming message can still be marked as read.
    EXPECT_NE(urgentRow.findChild<QToolButton*>(MCPDebugKeys::llmThreadCollaborationMarkRead(QStringLiteral("m1"))), nullptr);
}

} // namespace
} // namespace tolvane::test
