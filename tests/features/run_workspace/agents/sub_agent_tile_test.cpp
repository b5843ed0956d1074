// The sub-agent tiles against the fake node agent: what each sub-agent shows and offers, the
// interrupt and guidance calls with their request ids (kept across a failure, renewed after a
// success or for another sub-agent), the guidance dialog's trimming and its 16,000 limit, and the
// safe text of a failure.

#include "agents_fixture.h"

#include "features/run_workspace/agents/run_sub_agent_guidance_dialog.h"
#include "features/run_workspace/agents/run_workspace_sub_agent_tile.h"
#include "features/run_workspace/tile/run_workspace_tile.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/services/public_error_message.h"
#include "tests/wiring/routed_pages/widget_churn.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tolvane::test {
namespace {

// The goal is padded with spaces on both sides, so a test that expects the bare goal as the title
// also proves the tile trims it. Without the last two arguments the sub-agent has neither activity
// nor summary, the state in which an active tile shows its waiting text.
RunSubAgent agent(const QString& id, RunSubAgentStatus status, QString activity = {}, QString summary = {})
{
    RunSubAgent made;
    made.subAgentId = id;
    made.runId = QStringLiteral("run-1");
    made.role = QStringLiteral("researcher");
    made.goal = QStringLiteral("  整理竞品定价  ");
    made.status = status;
    made.lastActivity = std::move(activity);
    made.summary = std::move(summary);
    return made;
}

// The reply repeats the run id that agent() sets and carries the cancelled status, so it describes
// the same sub-agent the tile asked to interrupt.
llm::InterruptRunSubAgentResponse interrupted(const QString& id)
{
    llm::InterruptRunSubAgentResponse reply;
    reply.set_success(true);
    reply.mutable_sub_agent()->set_sub_agent_id(id.toStdString());
    reply.mutable_sub_agent()->set_run_id("run-1");
    reply.mutable_sub_agent()->set_status(llm::RUN_SUB_AGENT_STATUS_CANCELLED);
    return reply;
}

llm::GuideRunResponse guided()
{
    llm::GuideRunResponse reply;
    reply.set_success(true);
    reply.mutable_guidance()->set_guidance_id("g-1");
    return reply;
}

class SubAgentTileTest : public AgentsTest {
protected:
    // The default version is deliberately not zero: with version 0 the tile offers no guide
    // button, and the guidance tests would have nothing to click.
    RunWorkspaceSubAgentTile* show(RunSubAgent subAgent, std::int64_t version = 7)
    {
        return mount(new RunWorkspaceSubAgentTile(container, subAgentGateway, std::move(subAgent), version));
    }

    // Opens the guidance dialog of a tile and sends what is typed, as the user would.
    void guideWith(RunWorkspaceSubAgentTile* tile, const QString& typed)
    {
        tile->guideButton()->click();
        // A failed ASSERT returns from this helper alone; the calling test runs on and then fails
        // at its own checks.
        ASSERT_TRUE(pumpUntil([&] { return find<QPlainTextEdit>(QStringLiteral("llm_guide_sub_agent_input")) != nullptr; }));
        find<QPlainTextEdit>(QStringLiteral("llm_guide_sub_agent_input"))->setPlainText(typed);
        find(QStringLiteral("llm_guide_sub_agent_submit"))->click();
        // Waiting for the field to go matters when a test guides twice: the next call looks the
        // field up by the same name, and a dialog still open would be mistaken for the new one.
        ASSERT_TRUE(pumpUntil([&] { return find<QPlainTextEdit>(QStringLiteral("llm_guide_sub_agent_input")) == nullptr; }));
    }
};

// One row per rule. The title falls back from the trimmed goal to the role to the untitled text.
// An active sub-agent's subtitle falls back from activity to summary to the waiting text, while a
// finished one shows its summary or nothing.
TEST_F(SubAgentTileTest, EachSubAgentShowsItsTitleProgressAndStatusAndOnlyTheControlsItAllows)
{
    test::allowShownData({QStringLiteral("超时")});
    test::allowShownData({QStringLiteral("上一轮结论"), QStringLiteral("抓取页面"), QStringLiteral("整理竞品定价"), QStringLiteral("读取报价单")});
    const QString waiting = tolvane::tr(QStringLiteral("llm.run_workspace.sub_agent_waiting_progress"));
    RunSubAgent noRun = agent(QStringLiteral("no-run"), RunSubAgentStatus::running, QStringLiteral("读取报价单"));
    // Both calls carry the run id, so a sub-agent without one is expected to offer neither button
    // even though it is running.
    noRun.runId.clear();
    RunSubAgent untitled = agent(QStringLiteral("untitled"), RunSubAgentStatus::pending);
    // Spaces alone must count as no goal; with the role empty too, the untitled text is what
    // remains.
    untitled.goal = QStringLiteral("   ");
    untitled.role = QString();
    RunSubAgent roleOnly = agent(QStringLiteral("role-only"), RunSubAgentStatus::running, {}, QStringLiteral("  上一轮结论  "));
    // Without a goal the title becomes the role, "researcher", and without activity the padded
    // summary serves as the subtitle, trimmed.
    roleOnly.goal.clear();
    RunSubAgent background = agent(QStringLiteral("bg-flag"), RunSubAgentStatus::running, QStringLiteral("  抓取页面  "));
    // The flag, not the status value, yields the backgrounded label: this running sub-agent reads
    // "backgrounded", while the row whose status is backgrounded but whose flag is unset reads
    // "unknown". Both still offer their buttons.
    background.backgrounded = true;
    // Each row holds the input and what the tile must show for it. Guide and interrupt are
    // separate columns because they differ at version 0: guidance sends the run version it
    // expects, so it is withheld there, while interrupt stays.
    const struct {
        RunSubAgent subAgent;
        std::int64_t version;
        QString title;
        QString subtitle;
        const char* status;
        bool guide;
        bool interrupt;
    } cases[] = {
        {agent(QStringLiteral("run"), RunSubAgentStatus::running), 7, QStringLiteral("整理竞品定价"), waiting, "running", true, true},
        {agent(QStringLiteral("v0"), RunSubAgentStatus::running, QStringLiteral("x")), 0, QStringLiteral("整理竞品定价"),
            QStringLiteral("x"), "running", false, true},
        {noRun, 7, QStringLiteral("整理竞品定价"), QStringLiteral("读取报价单"), "running", false, false},
        {agent(QStringLiteral("bg-status"), RunSubAgentStatus::backgrounded), 7, QStringLiteral("整理竞品定价"), waiting,
            "unknown", true, true},
        {background, 7, QStringLiteral("整理竞品定价"), QStringLiteral("抓取页面"), "backgrounded", true, true},
        {agent(QStringLiteral("done"), RunSubAgentStatus::completed, QStringLiteral("最后一步"), QStringLiteral("  ")), 7,
            QStringLiteral("整理竞品定价"), QString(), "completed", false, false},
        {agent(QStringLiteral("failed"), RunSubAgentStatus::failed, QStringLiteral("x"), QStringLiteral(" 超时 ")), 7,
            QStringLiteral("整理竞品定价"), QStringLiteral("超时"), "failed", false, false},
        {untitled, 7, tolvane::tr(QStringLiteral("llm.run_workspace.untitled_sub_agent")), waiting, "pending", true, true},
        {roleOnly, 7, QStringLiteral("researcher"), QStringLiteral("上一轮结论"), "running", true, true},
    };
    for (const auto& one : cases) {
        // The sub-agent id names the row in a failure message, which would otherwise point at the
        // same line for every row.
        SCOPED_TRACE(one.subAgent.subAgentId.toStdString());
        auto* tile = show(one.subAgent, one.version);
        EXPECT_EQ(tile->tile()->title(), one.title);
        EXPECT_EQ(tile->tile()->subtitle(), one.subtitle);
        EXPECT_EQ(tile->tile()->status(),
            tolvane::tr(QStringLiteral("llm.run_workspace.sub_agent_status.") + QString::fromLatin1(one.status)));
        // A control that is not allowed is absent, its accessor returning null, rather than
        // present and disabled.
        EXPECT_EQ(tile->guideButton() != nullptr, one.guide);
        EXPECT_EQ(tile->interruptButton() != nullptr, one.interrupt);
        if (one.guide) {
            EXPECT_EQ(tile->guideButton()->objectName(), MCPDebugKeys::llmGuideSubAgent(one.subAgent.subAgentId));
        }
        if (one.interrupt) {
            EXPECT_EQ(tile->interruptButton()->objectName(), MCPDebugKeys::llmInterruptSubAgent(one.subAgent.subAgentId));
        }
    }
    shoot(QStringLiteral("sub_agent_tiles"));
}

TEST_F(SubAgentTileTest, AFailedInterruptKeepsItsRequestIdAndASuccessfulOneReloadsAndRenewsIt)
{
    test::allowShownData({QStringLiteral("整理竞品定价"), QStringLiteral("读取报价单")});
    auto* tile = show(agent(QStringLiteral("sa-1"), RunSubAgentStatus::running, QStringLiteral("读取报价单")));
    const grpc::Status refused(grpc::StatusCode::UNAVAILABLE, "socket /tmp/secret.sock closed");
    // The failure is queued before the click so the fake service has it ready when the call
    // arrives. Its raw text holds a socket path, which makes it plain whether the status message
    // itself reaches the user.
    runs.interruptRunSubAgent.push(UnaryReply<llm::InterruptRunSubAgentResponse>::failure(refused));
    const quint64 before = refreshes();

    tile->interruptButton()->click();
    // Checked straight after the click, before events are pumped: the tile must be marked busy and
    // its button disabled within the click itself, or a quick second click could send another
    // interrupt.
    EXPECT_TRUE(tile->isInterrupting());
    EXPECT_FALSE(tile->interruptButton()->isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return !tile->isInterrupting(); }));
    // Comparing the whole list proves both that a single message was shown and that it is exactly
    // the public text for this status.
    EXPECT_EQ(errors(), QStringList{publicErrorMessage(refused)});
    EXPECT_TRUE(tile->interruptButton()->isEnabled());
    // A failed interrupt changed nothing on the node agent, so no reload is expected.
    EXPECT_EQ(refreshes(), before);

    runs.interruptRunSubAgent.push(UnaryReply<llm::InterruptRunSubAgentResponse>::success(interrupted(QStringLiteral("sa-1"))));
    tile->interruptButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return !successes().isEmpty(); }));
    runs.interruptRunSubAgent.push(UnaryReply<llm::InterruptRunSubAgentResponse>::success(interrupted(QStringLiteral("sa-1"))));
    // QPushButton::click does nothing on a disabled button, so this third request also depends on
    // the button being enabled again by the time the success message appears.
    tile->interruptButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return successes().size() == 2; }));

    const auto sent = runs.interruptRequests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].run_id(), "run-1");
    EXPECT_EQ(sent[0].sub_agent_id(), "sa-1");
    // Request 0 failed and request 1 is its retry, so they share an id and the service can tell
    // they are one attempt. Request 2 follows a success and must carry a fresh id, or it would
    // look like a repeat of a finished one.
    EXPECT_EQ(sent[0].request_id(), sent[1].request_id());
    EXPECT_NE(sent[1].request_id(), sent[2].request_id());
    EXPECT_EQ(successes().front(), tolvane::tr(QStringLiteral("llm.run_workspace.sub_agent_interrupted")));
    // Three clicks but two reloads: one for each success, none for the failure.
    EXPECT_EQ(refreshes(), before + 2);
}

TEST_F(SubAgentTileTest, GuidanceIsSentTrimmedWithTheRunVersionAndBlankGuidanceSendsNothing)
{
    test::allowShownData({QStringLiteral("整理竞品定价")});
    auto* tile = show(agent(QStringLiteral("sa-2"), RunSubAgentStatus::running), 42);

    guideWith(tile, QStringLiteral("   \n  "));
    // Gives a call started by mistake the chance to show up before the request list is checked for
    // emptiness.
    QCoreApplication::processEvents();
    EXPECT_TRUE(runs.subAgentGuideRequests().empty());
    EXPECT_FALSE(tile->isGuiding());

    runs.guideRunSubAgent.push(UnaryReply<llm::GuideRunResponse>::failure(grpc::Status(grpc::StatusCode::ABORTED, "raw")));
    // The outer spaces must go but the line break inside must stay, as the expected content below
    // shows.
    guideWith(tile, QStringLiteral("  先看官网定价页\n再看第三方评测  "));
    ASSERT_TRUE(pumpUntil([&] { return !errors().isEmpty(); }));
    runs.guideRunSubAgent.push(UnaryReply<llm::GuideRunResponse>::success(guided()));
    guideWith(tile, QStringLiteral("只看 2026 年数据"));
    ASSERT_TRUE(pumpUntil([&] { return !successes().isEmpty(); }));

    const auto sent = runs.subAgentGuideRequests();
    // Three dialogs were submitted and two requests arrived: the blank one never left the tile.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].content(), "先看官网定价页\n再看第三方评测");
    // The 42 given to show() comes back unchanged as the version the guidance was written against.
    EXPECT_EQ(sent[0].expected_run_version(), 42);
    EXPECT_EQ(sent[0].run_id(), "run-1");
    EXPECT_EQ(sent[0].sub_agent_id(), "sa-2");
    // The failed attempt's id is repeated by the next one.
    EXPECT_EQ(sent[0].request_id(), sent[1].request_id());
    // The successful send has already renewed the id, so the tile holds a new one for the next
    // guidance before anything else is typed.
    EXPECT_NE(tile->guidanceRequestId(), QString::fromStdString(sent[1].request_id()));
    EXPECT_EQ(successes().front(), tolvane::tr(QStringLiteral("llm.run_workspace.sub_agent_guidance_sent")));
}

TEST_F(SubAgentTileTest, TheGuidanceFieldHoldsAtMost16000Characters)
{
    test::allowShownData({QStringLiteral("整理竞品定价")});
    auto* tile = show(agent(QStringLiteral("sa-3"), RunSubAgentStatus::running));
    widenToAppWindow();
    tile->guideButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return find<QPlainTextEdit>(QStringLiteral("llm_guide_sub_agent_input")) != nullptr; }));
    auto* field = find<QPlainTextEdit>(QStringLiteral("llm_guide_sub_agent_input"));
    EXPECT_TRUE(field->hasFocus());
    shoot(QStringLiteral("sub_agent_guidance_dialog"));

    // Fills the field to 15,999, leaving room for exactly one UTF-16 unit, the unit QString counts
    // in.
    field->insertPlainText(QString(kSubAgentGuidanceMaxLength - 1, QLatin1Char('a')));
    EXPECT_EQ(field->toPlainText().size(), kSubAgentGuidanceMaxLength - 1);
    // A paste that passes the limit keeps only what fits; a pair of surrogates is never split.
    field->insertPlainText(QStringLiteral("😀bc"));
    // The emoji takes two units and one is free, so it is dropped whole. The "bc" behind it is
    // dropped as well, since what fits is a prefix of the paste and not a selection from it.
    EXPECT_EQ(field->toPlainText().size(), kSubAgentGuidanceMaxLength - 1);
    field->insertPlainText(QStringLiteral("bc"));
    EXPECT_EQ(field->toPlainText().size(), kSubAgentGuidanceMaxLength);
    // The last "a" followed by "b" shows that the paste was cut after its first character and that
    // the earlier text was not pushed out.
    EXPECT_TRUE(field->toPlainText().endsWith(QStringLiteral("ab")));
    // Typing at the limit changes nothing.
    QTest::keyClick(field, Qt::Key_Z);
    EXPECT_EQ(field->toPlainText().size(), kSubAgentGuidanceMaxLength);
    EXPECT_EQ(textUnder(find<QWidget>(QStringLiteral("llm_guide_sub_agent_dialog")), QStringLiteral("llm_guide_sub_agent_input_counter")),
        QStringLiteral("16000/16000"));

    runs.guideRunSubAgent.push(UnaryReply<llm::GuideRunResponse>::success(guided()));
    find(QStringLiteral("llm_guide_sub_agent_submit"))->click();
    ASSERT_TRUE(pumpUntil([&] { return !successes().isEmpty(); }));
    ASSERT_EQ(runs.subAgentGuideRequests().size(), 1u);
    // The protobuf string is measured in UTF-8 bytes. That equals the character count here because
    // the text is plain ASCII; with other characters the two numbers would differ.
    EXPECT_EQ(runs.subAgentGuideRequests().front().content().size(), std::size_t(kSubAgentGuidanceMaxLength));
}

TEST_F(SubAgentTileTest, TheRequestIdsStayWithTheSameSubAgentAndAreRenewedForAnother)
{
    test::allowShownData({QStringLiteral("整理竞品定价")});
    auto* tile = show(agent(QStringLiteral("sa-4"), RunSubAgentStatus::running));
    const QString interruptId = tile->interruptRequestId();
    const QString guidanceId = tile->guidanceRequestId();
    // Interrupt and guidance each have their own id, so a success of one need not disturb a retry
    // of the other.
    EXPECT_NE(interruptId, guidanceId);

    // Same sub-agent id with new progress and version 8 instead of 7: an update of this kind must
    // not renew the ids, or a retry after it would count as a new request.
    tile->setSubAgent(agent(QStringLiteral("sa-4"), RunSubAgentStatus::running, QStringLiteral("新进度")), 8);
    EXPECT_EQ(tile->interruptRequestId(), interruptId);
    EXPECT_EQ(tile->guidanceRequestId(), guidanceId);
    EXPECT_EQ(tile->tile()->subtitle(), QStringLiteral("新进度"));

    // The run id and version are the same as before; the change of sub-agent id alone must renew
    // both ids.
    tile->setSubAgent(agent(QStringLiteral("sa-5"), RunSubAgentStatus::running), 8);
    EXPECT_NE(tile->interruptRequestId(), interruptId);
    EXPECT_NE(tile->guidanceRequestId(), guidanceId);
    EXPECT_EQ(tile->interruptButton()->objectName(), MCPDebugKeys::llmInterruptSubAgent(QStringLiteral("sa-5")));
}

// A later record of the sub-agent is set where the tile stands: its progress keeps the focus on the
// button the user is on, and once it is done its buttons go, the tile as tall as one made done.
TEST_F(SubAgentTileTest, ALaterRecordIsSetWhereTheTileStands)
{
    test::allowShownData({QStringLiteral("整理竞品定价"), QStringLiteral("新进度"), QStringLiteral("已整理")});
    auto* tile = show(agent(QStringLiteral("sa-6"), RunSubAgentStatus::running));
    // A widget has keyboard focus only in the active window, so without this the hasFocus checks
    // below could not hold.
    QApplication::setActiveWindow(placed.window());
    // QPointer turns null if the button is deleted, so a tile that rebuilt its buttons is caught
    // below instead of leaving a dangling pointer.
    const QPointer<QPushButton> interrupt = tile->interruptButton();
    ASSERT_TRUE(interrupt && tile->guideButton());
    interrupt->setFocus();
    ASSERT_TRUE(interrupt->hasFocus());

    // Watching starts once the tile is fully built, so widgets replaced during construction do not
    // count.
    const WidgetChurn churn(tile);
    tile->setSubAgent(agent(QStringLiteral("sa-6"), RunSubAgentStatus::running, QStringLiteral("新进度")), 8);
    QCoreApplication::processEvents();
    EXPECT_EQ(tile->tile()->subtitle(), QStringLiteral("新进度"));
    ASSERT_FALSE(interrupt.isNull());
    EXPECT_TRUE(interrupt->hasFocus());

    const RunSubAgent done = agent(QStringLiteral("sa-6"), RunSubAgentStatus::completed, {}, QStringLiteral("已整理"));
    tile->setSubAgent(done, 8);
    QCoreApplication::processEvents();
    // processEvents leaves deleteLater requests pending, so they are carried out here; otherwise a
    // widget merely scheduled for deletion would escape the count below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(churn.destroyed(), 0) << churn.destroyedKinds().toStdString();
    EXPECT_EQ(tile->guideButton(), nullptr);
    EXPECT_EQ(tile->interruptButton(), nullptr);
    // The accessor returns null, yet the button object still exists and is only hidden, which is
    // consistent with no widget having been destroyed.
    EXPECT_FALSE(interrupt->isVisibleTo(tile));
    auto* madeDone = show(done, 8);
    QCoreApplication::processEvents();
    // Equal heights show that the hidden buttons leave no empty row behind in the updated tile.
    EXPECT_EQ(tile->height(), madeDone->height());
}

} // namespace
} // namespace tolvane::test
