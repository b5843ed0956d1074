// The thread settings the menu edits itself and the history compaction, against the fake node
// agent: what is sent (the thread's version as the expected version), what is shown, and when
// nothing happens at all.

#include "toolbar_menu_fixture.h"

#include "testing/fake_node_agent/reply_gate.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QAbstractButton>
#include <QMenu>

namespace tolvane::test {
namespace {

// Builds a configured profile as the node agent would list it. The id is what a thread update
// refers to, the name is what the dialog shows.
llm::AgentConfiguredPermissionProfile profile(const std::string& id, const std::string& name, std::int64_t revision)
{
    llm::AgentConfiguredPermissionProfile made;
    made.set_profile_id(id);
    made.set_display_name(name);
    made.set_revision(revision);
    return made;
}

// Drives one menu action at a time. A test queues the replies the action will ask for, starts it,
// pumps events until a dialog or the end is reached, then reads the recorded requests and the
// feedback.
class ThreadSettingsTest : public ToolbarMenuTest {
protected:
    // A QCoro task runs at once up to its first real suspension, so an action that has nothing to
    // wait for is already finished when this returns. Some tests below rely on that and check
    // finished() without pumping.
    void start(const QString& action) { running.emplace(menu->handleAction(action)); }

    // False as well when no action has been started yet.
    bool finished() const { return running && running->isReady(); }

    // Queues the answer to one listing, so each opening of the profile dialog needs its own call.
    // The id "ops" comes twice, with revisions 1 and 2, to exercise the merging.
    void pushProfiles()
    {
        llm::ListConfiguredPermissionProfilesResponse reply;
        reply.set_success(true);
        *reply.add_profiles() = profile("ops", "运维旧版", 1);
        *reply.add_profiles() = profile("lab", "实验室", 3);
        *reply.add_profiles() = profile("ops", "运维", 2);
        profiles.listConfiguredPermissionProfiles.pushSuccess(reply);
    }

    // Holds the task alive while the test works the dialogs. Starting another action replaces it,
    // so the tests wait for finished() first.
    std::optional<QCoro::Task<void>> running;
};

// Opens the same dialog twice: once to choose what already applies, which must send nothing, and
// once to choose a configured profile, which must send one update.
TEST_F(ThreadSettingsTest, PermissionProfileOffersBuiltInsThenConfiguredAndSendsOnlyAChange)
{
    test::allowShownData({QStringLiteral("实验室"), QStringLiteral("运维")});
    // "t0" comes first in the list so that the action has to look for the open thread by id and
    // cannot just take the first.
    pushThreads({userThread("t0"), userThread("t1", 7)});
    pushProfiles();
    start(QStringLiteral("thread_permission_profile"));
    ASSERT_TRUE(pumpUntil([&] { return choiceDialog(QStringLiteral("llm_permission_profile_dialog")) != nullptr; }));
    MenuChoiceDialog* dialog = choiceDialog(QStringLiteral("llm_permission_profile_dialog"));
    QStringList titles;
    for (QWidget* row : dialog->rows())
        titles << row->accessibleName();
    // The later "ops" replaces the earlier one where that one stood.
    EXPECT_EQ(titles, (QStringList{tolvane::tr(QStringLiteral("llm.permission_profile.restricted")),
                          tolvane::tr(QStringLiteral("llm.permission_profile.standard")),
                          tolvane::tr(QStringLiteral("llm.permission_profile.autonomous")), QStringLiteral("运维"),
                          QStringLiteral("实验室")}));
    shoot(QStringLiteral("permission_profile"));

    // Without a profile of its own the thread is on STANDARD: choosing it again sends nothing.
    dialog->choose(1);
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    EXPECT_TRUE(threads.updateThread.requests().empty());
    EXPECT_TRUE(feedback.isEmpty());

    // The first round used up its replies, so the second opening needs a thread list and a profile
    // list again, and this time a reply to the update too.
    pushThreads({userThread("t1", 7)});
    pushProfiles();
    pushUpdated(userThread("t1", 8));
    start(QStringLiteral("thread_permission_profile"));
    ASSERT_TRUE(pumpUntil([&] { return choiceDialog(QStringLiteral("llm_permission_profile_dialog")) != nullptr; }));
    choiceDialog(QStringLiteral("llm_permission_profile_dialog"))->choose(4);
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    ASSERT_EQ(threads.updateThread.requests().size(), 1u);
    const llm::UpdateThreadRequest sent = threads.updateThread.requests().front();
    EXPECT_EQ(sent.thread_id(), "t1");
    // The version is that of the thread as just listed, 7, not the 8 that the reply brings back.
    EXPECT_EQ(sent.expected_version(), 7);
    EXPECT_EQ(sent.permission_profile().configured_profile_id(), "lab");
    ASSERT_TRUE(lastFeedback());
    EXPECT_EQ(lastFeedback()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(lastFeedback()->message, tolvane::tr(QStringLiteral("llm.permission_profile.updated")));
}

// The refusal names a conflict and carries a text of its own. The user must see the title of the
// action that failed and some message, but not that text.
TEST_F(ThreadSettingsTest, ARefusedChangeShowsTheActionsMessageOverThePublicReason)
{
    llm::Thread current = userThread("t1", 4);
    // Starting from READ_ONLY makes row 0, ask for risky, a real change that has to be sent.
    current.set_tool_approval_policy(llm::THREAD_TOOL_APPROVAL_POLICY_READ_ONLY);
    pushThreads({current});
    llm::ThreadResponse refused;
    refused.set_success(false);
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_CONFLICT);
    refused.mutable_error()->set_message("thread version 4 is stale");
    // The call itself succeeds and the refusal sits inside the response, so the action has to read
    // the success flag and cannot rely on the gRPC status.
    threads.updateThread.pushSuccess(refused);
    start(QStringLiteral("thread_tool_approval"));
    ASSERT_TRUE(pumpUntil([&] { return choiceDialog(QStringLiteral("llm_tool_approval_dialog")) != nullptr; }));
    MenuChoiceDialog* dialog = choiceDialog(QStringLiteral("llm_tool_approval_dialog"));
    // Checked before at(0) is used, which must not go past the end of the list.
    ASSERT_EQ(dialog->rows().size(), 4);
    EXPECT_EQ(dialog->rows().at(0)->objectName(), QStringLiteral("llm_tool_approval_ask_for_risky"));
    dialog->choose(0);
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));

    ASSERT_EQ(threads.updateThread.requests().size(), 1u);
    EXPECT_EQ(threads.updateThread.requests().front().expected_version(), 4);
    EXPECT_EQ(threads.updateThread.requests().front().tool_approval_policy(), llm::THREAD_TOOL_APPROVAL_POLICY_ASK_FOR_RISKY);
    ASSERT_TRUE(lastFeedback());
    EXPECT_EQ(lastFeedback()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(lastFeedback()->title, tolvane::tr(QStringLiteral("llm.tool_approval.failed")));
    EXPECT_FALSE(lastFeedback()->message.isEmpty());
    EXPECT_FALSE(lastFeedback()->message.contains(QStringLiteral("stale"))) << "the node agent's own text stays out";
}

// A thread whose memory mode was not set here is treated as having memory on: the button offers to
// disable it, and a click sends DISABLED with the version just listed.
TEST_F(ThreadSettingsTest, MemoryOfAnUnspecifiedModeIsOnAndTurnsOff)
{
    pushThreads({userThread("t1", 9)});
    pushUpdated(userThread("t1", 10));
    start(QStringLiteral("thread_memory"));
    // The dialog is shown after the thread list has come back, so the button has to be waited for.
    ASSERT_TRUE(pumpUntil([&] { return find<QAbstractButton>(QStringLiteral("llm_thread_memory_toggle")) != nullptr; }));
    auto* toggle = find<QAbstractButton>(QStringLiteral("llm_thread_memory_toggle"));
    EXPECT_EQ(toggle->text(), tolvane::tr(QStringLiteral("llm.thread_memory.disable")));
    shoot(QStringLiteral("thread_memory"));
    toggle->click();
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    ASSERT_EQ(threads.updateThread.requests().size(), 1u);
    EXPECT_EQ(threads.updateThread.requests().front().expected_version(), 9);
    EXPECT_EQ(threads.updateThread.requests().front().memory_mode(), llm::THREAD_MEMORY_MODE_DISABLED);
    ASSERT_TRUE(lastFeedback());
    EXPECT_EQ(lastFeedback()->message, tolvane::tr(QStringLiteral("llm.thread_memory.disabled")));
}

// Each of the four actions is run in two states: the open thread is missing from the list, then no
// thread is open at all. Neither may send a change or tell the user anything.
TEST_F(ThreadSettingsTest, WithoutTheCurrentThreadTheSettingsDoNothingAndShowNothing)
{
    const QStringList actions{QStringLiteral("thread_permission_profile"), QStringLiteral("thread_tool_approval"),
        QStringLiteral("thread_memory"), QStringLiteral("compact_history")};
    for (const QString& action : actions) {
        SCOPED_TRACE(action.toStdString());
        // The project's thread is not among the user threads.
        pushThreads({userThread("t0")});
        start(action);
        ASSERT_TRUE(pumpUntil([&] { return finished(); }));
        // No thread open at all: nothing is even listed.
        ChatProject project = *container.read(currentProjectProvider).project();
        project.threadId.clear();
        container.read(currentProjectProvider).setProject(project);
        // Counted after the first run, whose listing is expected, so the comparison below concerns
        // the second run alone.
        const auto listed = threads.listThreads.requests().size();
        start(action);
        ASSERT_TRUE(pumpUntil([&] { return finished(); }));
        EXPECT_EQ(threads.listThreads.requests().size(), listed);
        // The project is put back on "t1" so that the next action starts from the same state.
        project.threadId = QStringLiteral("t1");
        container.read(currentProjectProvider).setProject(project);
    }
    // These totals cover all four actions in both states. The profile list stays empty too: the
    // permission action stops at the missing thread before asking for profiles.
    EXPECT_TRUE(threads.updateThread.requests().empty());
    EXPECT_TRUE(threads.compactions().empty());
    EXPECT_TRUE(profiles.listConfiguredPermissionProfiles.requests().empty());
    EXPECT_TRUE(feedback.isEmpty());
}

// Three runs: a compaction that succeeds and is reported, one that fails after the scope has
// changed, and one without a scope.
TEST_F(ThreadSettingsTest, CompactionReportsOnlyWhileTheRoutingScopeStands)
{
    pushThreads({userThread("t1", 6)});
    llm::ThreadCheckpointResponse compacted;
    compacted.set_success(true);
    compacted.mutable_checkpoint()->set_checkpoint_id("c1");
    compacted.mutable_checkpoint()->set_status(llm::THREAD_CHECKPOINT_STATUS_COMPLETED);
    threads.compactThread.push(UnaryReply<llm::ThreadCheckpointResponse>::success(compacted));
    start(QStringLiteral("compact_history"));
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    ASSERT_EQ(threads.compactions().size(), 1u);
    EXPECT_EQ(threads.compactions().front().thread_id(), "t1");
    // The compaction carries the listed version of the thread, as the settings do.
    EXPECT_EQ(threads.compactions().front().expected_thread_version(), 6);
    ASSERT_TRUE(lastFeedback());
    EXPECT_EQ(lastFeedback()->message, tolvane::tr(QStringLiteral("llm.compact_history.success")));

    // A failure after a switch of space is silent.
    feedback.clear();
    pushThreads({userThread("t1", 6)});
    // The gate holds the failure back on the server, which leaves room to change the scope while
    // the call is under way.
    auto gate = std::make_shared<ReplyGate>();
    threads.compactThread.push(UnaryReply<llm::ThreadCheckpointResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"), gate));
    start(QStringLiteral("compact_history"));
    // A waiting reply proves that the request went out under the old scope. Without this step the
    // switch could come before the call, and the test would cover another case.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    scopeNow = CapabilityRoutingScope{QStringLiteral("p1"), 1, QStringLiteral("other"), 1};
    // The new scope has to be in place before the provider is invalidated, so that the next read
    // picks it up. The gate is opened only after that.
    container.invalidate(capabilityRoutingScopeProvider);
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    EXPECT_TRUE(feedback.isEmpty());

    // Without a routing scope nothing is asked at all.
    scopeNow.reset();
    container.invalidate(capabilityRoutingScopeProvider);
    // Earlier runs have listed threads already, so the count is compared with itself rather than
    // with zero.
    const auto listed = threads.listThreads.requests().size();
    start(QStringLiteral("compact_history"));
    // No pumping here: without a scope the action ends before it waits for anything.
    ASSERT_TRUE(finished());
    EXPECT_EQ(threads.listThreads.requests().size(), listed);
}

// Goes from the popup to the dialog of a group and on to the action behind a row, to show that a
// row in a group runs the same compaction as the action started directly.
TEST_F(ThreadSettingsTest, GroupDialogListsItsActionsAndRunsTheChosenOne)
{
    // The entries are built before the popup is grabbed and before its object names are read.
    menu->rebuildEntries();
    const QImage popup = menu->entries()->grab().toImage();
    EXPECT_FALSE(popup.isNull());
    saveTestScreenshot(popup, QStringLiteral("toolbar_menu_popup.png"));
    QStringList keys;
    for (QAction* entry : menu->entries()->actions())
        keys << entry->objectName();
    EXPECT_TRUE(keys.contains(QStringLiteral("llm_toolbar_menu_group_tasks")));
    EXPECT_TRUE(keys.contains(QStringLiteral("llm_export_conversation_menu_item")));

    // A group is opened through select, not through handleAction, so start() does not serve here;
    // the task is kept in the same place so that finished() still works.
    running.emplace(menu->select(QStringLiteral("tasks")));
    ASSERT_TRUE(pumpUntil([&] { return choiceDialog(QStringLiteral("llm_toolbar_menu_group_dialog_tasks")) != nullptr; }));
    MenuChoiceDialog* dialog = choiceDialog(QStringLiteral("llm_toolbar_menu_group_dialog_tasks"));
    QStringList rows;
    for (QWidget* row : dialog->rows())
        rows << row->accessibleName();
    // The rows follow the order of the group: branches, lifecycle, checkpoints, compaction,
    // clearing.
    EXPECT_EQ(rows, (QStringList{tolvane::tr(QStringLiteral("llm.thread_branch.menu")),
                        tolvane::tr(QStringLiteral("llm.thread_lifecycle.menu")), tolvane::tr(QStringLiteral("llm.checkpoint.menu")),
                        tolvane::tr(QStringLiteral("llm.compact_history")), tolvane::tr(QStringLiteral("llm.clear_messages"))}));
    shoot(QStringLiteral("group_tasks"));

    // Both replies are queued before the choice, because compaction first lists the threads for
    // the version and then sends its own call.
    pushThreads({userThread("t1")});
    llm::ThreadCheckpointResponse compacted;
    compacted.set_success(true);
    compacted.mutable_checkpoint()->set_checkpoint_id("c1");
    compacted.mutable_checkpoint()->set_status(llm::THREAD_CHECKPOINT_STATUS_COMPLETED);
    threads.compactThread.push(UnaryReply<llm::ThreadCheckpointResponse>::success(compacted));
    // Row 3 is the compaction, counting from zero in the list above.
    dialog->choose(3);
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    EXPECT_EQ(threads.compactions().size(), 1u);
}

// Pairing is tied to a run. Without one the user gets an information message and no dialog; with
// one the opener receives project, thread and run.
TEST_F(ThreadSettingsTest, RemoteControlNeedsARunAndOpensThePairingForIt)
{
    std::vector<RemotePairingScope> opened;
    // A recorder takes the place of the real opener, so what would be opened is collected and no
    // window appears. It captures opened by reference, which is why that vector lives as long as
    // the test body.
    openers.remoteControl = [&](QWidget*, ProviderContainer&, RemotePairingScope pairing) { opened.push_back(pairing); };
    container.invalidate(toolbarMenuOpenersProvider);
    start(QStringLiteral("remote_control"));
    ASSERT_TRUE(finished());
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(lastFeedback());
    EXPECT_EQ(lastFeedback()->severity, AppFeedbackSeverity::info);
    EXPECT_EQ(lastFeedback()->message, tolvane::tr(QStringLiteral("remote_control.pairing.no_run")));

    runId = QStringLiteral("r1");
    container.invalidate(currentRunIdProvider);
    start(QStringLiteral("remote_control"));
    // Checked straight after start(), so the opener must be called before the action suspends for
    // the first time.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().projectId, "p1");
    EXPECT_EQ(opened.front().threadId, "t1");
    EXPECT_EQ(opened.front().runId, "r1");
}

} // namespace
} // namespace tolvane::test
