// The tile's countdown in fake time (1,500 ms left reads 2) and the questions answered through it
// against the fake node agent.

#include "features/run_workspace/approvals/run_workspace_approval_tile.h"

#include "core/debug/mcp_debug_keys.h"

#include "tests/features/run_workspace/approvals/approval_tile_fixture.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLineEdit>

namespace tolvane::test {
namespace {

// Builds an approval message, maps it into a RunWorkspaceApprovalTile and drives that tile with a
// fake clock and a fake service, `runs`, that records the requests it gets. The helpers of the
// fixture make the message, place the tile and find its controls by key. A test then advances the
// clock or types and clicks, and reads the shown text, the recorded requests and the lists of
// warnings, errors and successes. Where a submission is expected to go out, its reply is queued
// before the click, and the outcome is read after the tile is no longer busy.
class ApprovalCountdownTest : public ApprovalTileTest {
protected:
    // A question created now that goes on without an answer after `timeoutMs`.
    llm::RunApproval expiring(const std::string& id, std::uint64_t timeoutMs)
    {
        auto message = userInputApproval(id, "run-1");
        // The deadline is counted from this time, so it has to come from the fake clock. Only
        // whole seconds are stored: the exact texts expected below rely on the clock standing on a
        // whole second when the message is made.
        message.mutable_created_at()->set_seconds(clock.nowUtc().toSecsSinceEpoch());
        message.mutable_auto_resolution()->set_timeout_ms(timeoutMs);
        // A timeout alone gives no countdown; this action has to be set with it.
        message.mutable_auto_resolution()->set_action(llm::USER_QUESTION_AUTO_RESOLUTION_ACTION_CONTINUE_WITHOUT_ANSWER);
        *message.add_questions() = userQuestion("q", "继续吗？", llm::USER_INPUT_KIND_UNSPECIFIED);
        return message;
    }

    RunWorkspaceApprovalTile* tileFor(const llm::RunApproval& message)
    {
        return place(new RunWorkspaceApprovalTile(container, mapRunApproval(message), seams()));
    }

    QPushButton* submit(const char* id) const
    {
        // Gives null once the tile no longer offers the answer, which is how the tests see that
        // the control is gone. A test that needs the button after the deadline has to fetch it
        // before.
        return button(MCPDebugKeys::llmRunApprovalDecision(QString::fromLatin1(id), QStringLiteral("answer")));
    }

    QLineEdit* answerField(const QString& questionId) const
    {
        // The lookup goes by object name through all descendants of the view and gives null when
        // there is no match, so a question id should appear once among the placed tiles.
        return placed.view()->findChild<QLineEdit*>(QStringLiteral("llm_run_approval_answer_") + questionId);
    }

    QPushButton* chip(const QString& key) const { return button(key); }

    std::vector<llm::RunApprovalAnswer> sentAnswers()
    {
        // Waits for the request, not for its reply: the tile may still be busy when this returns.
        // The answers are copied out because `requests` ends with this function.
        const auto requests = waitForResolutions(1);
        EXPECT_EQ(requests.back().decision(), llm::RUN_APPROVAL_DECISION_ANSWER);
        return {requests.back().answers().begin(), requests.back().answers().end()};
    }
};

TEST_F(ApprovalCountdownTest, CountsDownOnceASecondAndStopsOfferingAtTheDeadline)
{
    // 1,500 ms rounds up to 2 s. The text changes on the tick, not continuously: at 999 ms just
    // 501 ms are left, yet the tile still reads 2, and the tick at 1,000 ms brings it to 1.
    auto* tile = tileFor(expiring("x", 1'500));
    EXPECT_TRUE(showsText(tile, QStringLiteral("2 秒后将不等待回答继续")));
    EXPECT_NE(submit("x"), nullptr);

    clock.advance(999);
    EXPECT_TRUE(showsText(tile, QStringLiteral("2 秒后将不等待回答继续")));
    clock.advance(1);   // 500 ms left
    EXPECT_TRUE(showsText(tile, QStringLiteral("1 秒后将不等待回答继续")));
    EXPECT_EQ(refreshes, 0);

    clock.advance(1'000);
    EXPECT_TRUE(tile->deadlineHasPassed());
    EXPECT_TRUE(showsText(tile, QStringLiteral("正在不等待回答继续…")));
    // Lets posted work run before the button and the reload are looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(submit("x"), nullptr);
    EXPECT_EQ(refreshes, 1);
    // The ticker stopped: no more rebuilds, no more reloads.
    EXPECT_EQ(clock.pendingTimerCount(), 0);
    // Time well past the deadline must bring no second reload. Nor does the tile send a decision
    // of its own when time runs out; it just asks for a refresh.
    clock.advance(5'000);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(runs.resolveApprovalRequests().empty());
}

TEST_F(ApprovalCountdownTest, ANewStatusStartsTheCountdownOverAndAFinishedApprovalHasNone)
{
    auto message = expiring("x", 3'000);
    auto* tile = tileFor(message);
    // Exactly 1,000 ms are left, which reads 1: a whole second is not rounded up further.
    clock.advance(2'000);
    EXPECT_TRUE(showsText(tile, QStringLiteral("1 秒后将不等待回答继续")));

    // The same record again changes nothing; a new status resets the ticker.
    tile->setApproval(mapRunApproval(message));
    // One timer, neither none nor two: the countdown goes on, and no second ticker was started
    // beside the first.
    EXPECT_EQ(clock.pendingTimerCount(), 1);
    message.set_status(llm::RUN_APPROVAL_STATUS_ANSWERED);
    tile->setApproval(mapRunApproval(message));
    EXPECT_EQ(clock.pendingTimerCount(), 0);
    // This passes the old deadline at 3,000 ms. A ticker left over from the pending status would
    // ask for a reload here.
    clock.advance(5'000);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ApprovalCountdownTest, ASubmissionAfterTheDeadlineSendsNothing)
{
    auto* tile = tileFor(expiring("x", 1'000));
    // The question is answered in full, so a missing answer can't be the reason that nothing is
    // sent.
    answerField(QStringLiteral("q"))->setText(QStringLiteral("好"));
    QPushButton* pressable = submit("x");
    ASSERT_NE(pressable, nullptr);
    clock.advance(1'000);
    // The click comes before events are processed, since the button may be gone once the tile has
    // caught up with the deadline. The tile must therefore check the time on the click itself and
    // not count on the button being removed.
    pressable->click();   // the stale button of the last frame
    QCoreApplication::processEvents();
    EXPECT_FALSE(tile->isBusy());
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(runs.resolveApprovalRequests().empty());
}

TEST_F(ApprovalCountdownTest, AnUnparsableTypedAnswerAsksToCompleteTheAnswers)
{
    test::allowShownData({QStringLiteral("确认"), QStringLiteral("语言")});
    test::allowShownData({QStringLiteral("令牌"), QStringLiteral("几个人")});
    auto message = userInputApproval("t", "run-1");
    // The elicitation makes the questions typed: their answers travel in `value()`, not as the
    // plain `answer()` text of the legacy questions in the next test.
    message.mutable_mcp_elicitation()->set_mode(llm::MCP_ELICITATION_MODE_FORM);
    message.mutable_mcp_elicitation()->set_server_id("calendar");
    *message.add_questions() = userQuestion("count", "几个人？", llm::USER_INPUT_KIND_INTEGER);
    *message.add_questions() = userQuestion("token", "令牌", llm::USER_INPUT_KIND_SECRET);
    *message.add_questions() = userQuestion("langs", "语言", llm::USER_INPUT_KIND_MULTI_SELECT, {"中文", "English", "Deutsch"});
    *message.add_questions() = userQuestion("ok", "确认？", llm::USER_INPUT_KIND_BOOLEAN);
    auto* tile = tileFor(message);
    EXPECT_TRUE(showsText(tile, QStringLiteral("MCP 服务器: calendar")));

    // Text that is no integer blocks the submission. The other questions are optional and would
    // just be left out while empty, so this field alone causes the warning.
    answerField(QStringLiteral("count"))->setText(QStringLiteral("3 人"));
    submit("t")->click();
    EXPECT_EQ(warnings, QStringList{QStringLiteral("请先完成回答")});
    EXPECT_TRUE(runs.resolveApprovalRequests().empty());

    // Picks and text survive the rebuilds the picks cause.
    chip(QStringLiteral("llm_run_approval_option_langs_English"))->click();
    QCoreApplication::processEvents();
    chip(QStringLiteral("llm_run_approval_option_langs_Deutsch"))->click();
    QCoreApplication::processEvents();
    chip(QStringLiteral("llm_run_approval_boolean_ok_no"))->click();
    QCoreApplication::processEvents();
    // The integer is trimmed before it is parsed, so " 3 " gives 3. The secret must keep its
    // spaces, as they may belong to it.
    answerField(QStringLiteral("count"))->setText(QStringLiteral(" 3 "));
    answerField(QStringLiteral("token"))->setText(QStringLiteral(" s3cret "));
    EXPECT_EQ(answerField(QStringLiteral("token"))->echoMode(), QLineEdit::Password);
    pushResolved(message, llm::RUN_APPROVAL_STATUS_ANSWERED);
    submit("t")->click();
    const auto answers = sentAnswers();
    // The request is recorded before its reply is handled, so the success message and the refresh
    // can be checked only after this wait.
    ASSERT_TRUE(pumpUntil([&] { return !tile->isBusy(); }));
    ASSERT_EQ(answers.size(), 4u);
    // Sorted by question id on the wire.
    EXPECT_EQ(answers[0].question_id(), "count");
    EXPECT_EQ(answers[0].value().integer(), 3);
    EXPECT_EQ(answers[1].question_id(), "langs");
    // English was picked before Deutsch, but the labels are sent sorted.
    EXPECT_EQ(std::vector<std::string>(answers[1].value().selections().values().begin(),
                  answers[1].value().selections().values().end()),
        (std::vector<std::string>{"Deutsch", "English"}));
    EXPECT_EQ(answers[2].question_id(), "ok");
    EXPECT_FALSE(answers[2].value().boolean());
    EXPECT_EQ(answers[3].question_id(), "token");
    EXPECT_EQ(answers[3].value().text(), " s3cret ");
    EXPECT_EQ(successes, QStringList{QStringLiteral("回答已提交")});
    EXPECT_EQ(refreshes, 1);
    // A submission that succeeds asks for a refresh and does not mark the tile as resolved by
    // itself.
    EXPECT_FALSE(tile->isResolved());
}

TEST_F(ApprovalCountdownTest, LegacyQuestionsAnswerWithTextAndAFailureKeepsTheAnswers)
{
    test::allowShownData({QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("选择")});
    test::allowShownData({QStringLiteral("为什么")});
    auto message = userInputApproval("l", "run-1");
    *message.add_questions() = userQuestion("why", "为什么？", llm::USER_INPUT_KIND_UNSPECIFIED);
    *message.add_questions() = userQuestion("pick", "选择", llm::USER_INPUT_KIND_SINGLE_SELECT, {"甲", "乙"});
    auto* tile = tileFor(message);
    // Only "pick" is still open, and one unanswered legacy question is enough to block the
    // submission.
    answerField(QStringLiteral("why"))->setText(QStringLiteral("  因为  "));
    submit("l")->click();
    EXPECT_EQ(warnings, QStringList{QStringLiteral("请先完成回答")});

    chip(QStringLiteral("llm_run_approval_option_pick_乙"))->click();
    QCoreApplication::processEvents();
    runs.resolveApproval.push(UnaryReply<llm::ResolveRunApprovalResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    submit("l")->click();
    const auto answers = sentAnswers();
    ASSERT_TRUE(pumpUntil([&] { return !tile->isBusy(); }));
    ASSERT_EQ(answers.size(), 2u);
    // "pick" comes before "why" although it was added second, because the answers are sorted by
    // id.
    EXPECT_EQ(answers[0].answer(), "乙");
    EXPECT_EQ(answers[1].answer(), "因为");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("提交失败: ")));
    // Trimming applies to what is sent. The field keeps the text as typed, so the user can submit
    // again after the failure.
    EXPECT_EQ(answerField(QStringLiteral("why"))->text(), QStringLiteral("  因为  "));
}

TEST_F(ApprovalCountdownTest, TheAuthenticationPageOpensThroughTheOpener)
{
    auto message = userInputApproval("m", "run-1");
    message.mutable_mcp_elicitation()->set_mode(llm::MCP_ELICITATION_MODE_URL_AUTHENTICATION);
    message.mutable_mcp_elicitation()->set_authentication_url("https://auth.example/login");
    tileFor(message);
    // Makes the opener report a failure, to reach the error path.
    openAnswer = false;
    QPushButton* open = nullptr;
    // The button is found by its text. `isVisibleTo` asks whether it would show if the view did,
    // so the check does not depend on the window being on screen.
    for (auto* candidate : placed.view()->findChildren<QPushButton*>())
        if (candidate->text() == QStringLiteral("打开认证页面") && candidate->isVisibleTo(placed.view()))
            open = candidate;
    ASSERT_NE(open, nullptr);
    open->click();
    ASSERT_TRUE(pumpUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://auth.example/login")});
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("无法打开认证链接")));
}

TEST_F(ApprovalCountdownTest, ScreenshotOfQuestions)
{
    test::allowShownData({QStringLiteral("输出语言")});
    test::allowShownData({QStringLiteral("现在开始"), QStringLiteral("项目应该叫什么名字")});
    placed.view()->resize(560, 560);
    auto message = expiring("shot", 30'000);
    // Drops the question that `expiring` added and keeps its deadline.
    message.clear_questions();
    *message.add_questions() = userQuestion("name", "项目应该叫什么名字？", llm::USER_INPUT_KIND_UNSPECIFIED);
    *message.add_questions() = userQuestion("lang", "输出语言", llm::USER_INPUT_KIND_SINGLE_SELECT, {"中文", "English"});
    *message.add_questions() = userQuestion("go", "现在开始？", llm::USER_INPUT_KIND_BOOLEAN);
    tileFor(message);
    chip(QStringLiteral("llm_run_approval_option_lang_中文"))->click();
    // Lets the pick reach the tile before the picture is taken. The fake clock stands still, so
    // the countdown reads 30 s each time.
    QCoreApplication::processEvents();
    shoot(QStringLiteral("questions"));
}

} // namespace
} // namespace tolvane::test
