/*
 * Places a single ChatMessageBubble in a themed window, finds its buttons and labels by object
 * name and checks what they show and call. The bubble reaches the outside through a set of
 * callbacks, and the fixture fills these with recorders that write into one Calls object. A test
 * therefore places a message, clicks, and compares the recorded arguments; a part that should not
 * be offered is checked by its lookup giving null. Some tests also hand a living bubble a new
 * message or environment and check what changes in place.
 */
#include "core/debug/mcp_debug_keys.h"
#include "core/theme/app_theme.h"
#include "features/chat/presentation/message/chat_message_bubble.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/features/chat/presentation/message_list/message_fixtures.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pb = brivanta::client::common;
using test::answer;
using test::userMessage;

// Every operation a bubble may call, recorded.
struct Calls {
    // Lists rather than counters, so one comparison covers how often an operation was called, with
    // which argument and in what order.
    QStringList copied;
    QStringList regenerated;
    // Holds the message id and the new rating the bubble asks for, not the rating it had.
    QList<QPair<QString, int>> rated;
    QStringList forked;
    QStringList info;
    // These two operations take no argument, so a count is enough.
    int resumed = 0;
    int openedWorkspace = 0;
};

class MessageBubbleTest : public ::testing::Test {
protected:
    // The callbacks write through the fixture pointer, so the fixture must outlive the bubbles. It
    // does, because the tests keep their placements in local variables.
    std::shared_ptr<const MessageBubbleSeams> seams(bool resumePrevents = true)
    {
        MessageBubbleSeams s;
        s.copy = [this](const QString& text) { calls.copied << text; };
        s.regenerate = [this](const QString& id) { calls.regenerated << id; };
        s.rate = [this](const QString& id, int rating) { calls.rated << qMakePair(id, rating); };
        s.fork = [this](const QString& id) { calls.forked << id; };
        s.info = [this](const QString& text) { calls.info << text; };
        s.openRunWorkspace = [this] { ++calls.openedWorkspace; };
        // A coroutine lambda keeps its captures in the lambda object, not in the coroutine's own
        // frame. The seams object holding it must therefore stay alive while the task runs.
        s.resumeWatch = [this, resumePrevents]() -> QCoro::Task<bool> {
            ++calls.resumed;
            co_return resumePrevents;
        };
        return std::make_shared<const MessageBubbleSeams>(std::move(s));
    }
    // Each call makes a new set of callbacks, but they record into the same Calls. Clicks on two
    // bubbles in one test add up in the same lists.
    std::unique_ptr<test::ThemedPlacement> place(const ChatMessage& message, MessageBubbleEnvironment environment = {})
    {
        auto placed = std::make_unique<test::ThemedPlacement>(
            new ChatMessageBubble(message, seams(), environment), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        return placed;
    }
    // Gives null when no tool button has this name, which the tests use to show that an action is
    // not offered. A QPushButton is not a QToolButton and has to be looked up separately.
    static QToolButton* button(const test::ThemedPlacement& placed, const QString& key)
    {
        return placed.view()->findChild<QToolButton*>(key);
    }

    Calls calls;
};

TEST_F(MessageBubbleTest, AssistantActionsCallTheirOperations)
{
    ChatMessage message = answer(QStringLiteral("a1"), QStringLiteral("The answer."));
    message.rating = 1;
    message.usage = UsageInfo{.promptTokens = 10, .completionTokens = 32, .totalTokens = 42};
    auto placed = place(message, {.projectId = QStringLiteral("p")});

    button(*placed, QStringLiteral("message_copy"))->click();
    button(*placed, QStringLiteral("message_regenerate"))->click();
    button(*placed, QStringLiteral("message_like"))->click();
    // The recorder does not change the message, so the bubble still holds rating 1 here and both
    // clicks are judged from the liked state.
    button(*placed, QStringLiteral("message_dislike"))->click();
    button(*placed, MCPDebugKeys::llmForkFromMessage(QStringLiteral("a1")))->click();

    EXPECT_EQ(calls.copied, QStringList{QStringLiteral("The answer.")});
    EXPECT_EQ(calls.regenerated, QStringList{QStringLiteral("a1")});
    // Liked: like clears the rating, dislike sets -1.
    const QList<QPair<QString, int>> rated{{QStringLiteral("a1"), 0}, {QStringLiteral("a1"), -1}};
    EXPECT_EQ(calls.rated, rated);
    EXPECT_EQ(calls.forked, QStringList{QStringLiteral("a1")});
    auto* tokens = placed->view()->findChild<QLabel*>(QStringLiteral("message_token_count"));
    ASSERT_NE(tokens, nullptr);
    // The label shows the usage total, 42, which is also the sum of its parts, 10 + 32.
    EXPECT_EQ(tokens->text(), QStringLiteral("42 个 token"));
}

TEST_F(MessageBubbleTest, ForkWaitsForTheRunAndUserTurnsCopyTheirVisibleText)
{
    const ChatMessage question = userMessage(QStringLiteral("u1"), QStringLiteral("What is it?"));
    auto generating = place(question, {.generating = true});
    EXPECT_EQ(button(*generating, MCPDebugKeys::llmForkFromMessage(QStringLiteral("u1"))), nullptr);
    // Copying stays possible during a run; it is the fork that has to wait.
    button(*generating, QStringLiteral("message_copy"))->click();
    EXPECT_EQ(calls.copied, QStringList{QStringLiteral("What is it?")});

    auto idle = place(question);
    auto* bubble = static_cast<ChatMessageBubble*>(idle->view());
    // The button must be there first, or its absence after the change would prove nothing.
    ASSERT_NE(button(*idle, MCPDebugKeys::llmForkFromMessage(QStringLiteral("u1"))), nullptr);
    EXPECT_TRUE(bubble->setEnvironment({.generating = true}));
    // No event loop runs between the change and this lookup. A button that was merely scheduled
    // with deleteLater would still be found as a child.
    EXPECT_EQ(button(*idle, MCPDebugKeys::llmForkFromMessage(QStringLiteral("u1"))), nullptr);
}

TEST_F(MessageBubbleTest, FailedAnswerExplainsItselfAndRetriesOnlyWhenThatHelps)
{
    ChatMessage failed = answer(QStringLiteral("a1"), {}, MessageStatus::error);
    // An error that advises support and is not marked retryable must offer neither the retry
    // button in the error block nor regenerate in the action row.
    failed.failure = AgentFailureInfo{.code = pb::ERROR_CODE_SUCCESS, .recoveryAction = AgentRecoveryAction::contactSupport};
    auto supportOnly = place(failed);
    auto* text = supportOnly->view()->findChild<QLabel*>(QStringLiteral("llm_stream_failure_message"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().endsWith(QStringLiteral("（诊断编号：BV-2000）"))) << text->text().toStdString();
    EXPECT_EQ(button(*supportOnly, QStringLiteral("message_retry")), nullptr);
    EXPECT_EQ(button(*supportOnly, QStringLiteral("message_regenerate")), nullptr);

    // The advised action is still support, so the retry button below appears because of the flag
    // alone.
    failed.failure = AgentFailureInfo{.code = pb::ERROR_CODE_TIMEOUT, .recoveryAction = AgentRecoveryAction::contactSupport,
        .retryableWithoutChanges = true};
    auto retryable = place(failed);
    text = retryable->view()->findChild<QLabel*>(QStringLiteral("llm_stream_failure_message"));
    EXPECT_TRUE(text->text().contains(QStringLiteral("AI 请求超时"))) << text->text().toStdString();
    EXPECT_TRUE(text->text().endsWith(QStringLiteral("（诊断编号：BV-2004）")));
    // Retry has no callback of its own: it goes through regenerate with the id of the failed
    // answer.
    button(*retryable, QStringLiteral("message_retry"))->click();
    EXPECT_EQ(calls.regenerated, QStringList{QStringLiteral("a1")});
}

TEST_F(MessageBubbleTest, ResumingAnInterruptedWatchTellsWhenTheStartWasPrevented)
{
    auto placed = place(answer(QStringLiteral("a1"), QStringLiteral("partial"), MessageStatus::connectionInterrupted));
    auto* text = placed->view()->findChild<QLabel*>(QStringLiteral("llm_stream_failure_message"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("监听已停止，执行状态尚未确认。请检查连接或登录状态后恢复监听。"));
    button(*placed, QStringLiteral("llm_resume_watch"))->click();
    // The click starts a task, and the notice follows once its result is known, so the test waits
    // for the text instead of reading it at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !calls.info.isEmpty(); }));
    EXPECT_EQ(calls.resumed, 1);
    // The recorder answers true by default, meaning the start was prevented, and that answer
    // selects this notice.
    EXPECT_EQ(calls.info, QStringList{QStringLiteral("原请求未启动，已阻止迟到执行。现在可以重新发送。")});
}

TEST_F(MessageBubbleTest, CancelledAnswerNamesItsReason)
{
    ChatMessage cancelled = answer(QStringLiteral("a1"), QStringLiteral("partial"), MessageStatus::cancelled);
    // The reason has to be on the message before the bubble is built, since the cancelled status
    // alone draws no notice.
    cancelled.cancellation = RunCancellation{RunCancellationReason::superseded};
    auto placed = place(cancelled);
    auto* reason = placed->view()->findChild<QLabel*>(QStringLiteral("message_cancellation_reason"));
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->text(), QStringLiteral("Run was replaced by a newer request"));
}

// A waiting answer names what it waits for; the way to the run workspace is offered only while
// the workspace is out of sight, and the line goes once the run moves on.
TEST_F(MessageBubbleTest, AWaitingAnswerLeadsToTheHiddenRunWorkspaceUntilTheRunMovesOn)
{
    const ChatMessage waiting = answer(QStringLiteral("a1"), QStringLiteral("I will search once you agree."),
        MessageStatus::awaitingApproval);
    const QString openKey = QStringLiteral("llm_message_open_run_workspace");
    // A missing label reads as an empty string, which lets the checks below compare text both
    // while the line is there and after it has gone.
    const auto status = [](const test::ThemedPlacement& placed) {
        auto* label = placed.view()->findChild<QLabel*>(QStringLiteral("message_waiting_status"));
        return label ? label->text() : QString();
    };

    auto beside = place(waiting, {.runWorkspaceOpenable = false});
    EXPECT_EQ(status(*beside), QStringLiteral("等待批准"));
    EXPECT_EQ(beside->view()->findChild<QPushButton*>(openKey), nullptr) << "the workspace is in sight already";
    EXPECT_NE(button(*beside, QStringLiteral("message_copy")), nullptr) << "the actions stay";

    // Same message as before with one flag changed, so the flag alone accounts for the extra
    // button.
    auto hidden = place(waiting, {.runWorkspaceOpenable = true});
    auto* open = hidden->view()->findChild<QPushButton*>(openKey);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("执行工作区"));
    open->click();
    EXPECT_EQ(calls.openedWorkspace, 1);

    auto* bubble = static_cast<ChatMessageBubble*>(hidden->view());
    // Status and phase change together. With the old phase left in place, a streaming answer would
    // still count as waiting for approval.
    bubble->setMessage(waiting.copyWith({.isStreaming = true, .status = MessageStatus::streaming,
        .currentPhase = StreamPhase::llmDelta}));
    EXPECT_EQ(status(*hidden), QString()) << "approved, the run streams on";
    // This copy starts from the waiting message again, not from the streaming one, and shows that
    // the line can return to the same bubble with another text.
    bubble->setMessage(waiting.copyWith({.status = MessageStatus::awaitingUserInput}));
    EXPECT_EQ(status(*hidden), QStringLiteral("等待用户"));
}

TEST_F(MessageBubbleTest, ANewVersionRebuildsOnlyWhenItDrawsDifferently)
{
    ChatMessage message = answer(QStringLiteral("a1"), QStringLiteral("Hello"), MessageStatus::streaming);
    auto placed = place(message);
    auto* bubble = static_cast<ChatMessageBubble*>(placed->view());
    ChatMessage same = message;
    same.thinkingContent = QStringLiteral("reasoning is not drawn here");
    // The two messages differ, yet nothing visible does. False tells the caller that the bubble
    // was left as it is, which spares a rebuild for content it does not draw.
    EXPECT_FALSE(bubble->setMessage(same));
    // Longer text in the same streaming answer is visible, so here the result must be true.
    EXPECT_TRUE(bubble->setMessage(message.copyWith({.content = QStringLiteral("Hello there")})));
}

}  // namespace
}  // namespace tolvane
