/*
 * Checks the decisions behind the message bubbles and the list as plain function calls, without
 * building a widget. Most tests take a message from the shared fixtures, change the fields that
 * matter and compare the text, the flag or the MessageBubbleLayout that comes out. Where many
 * inputs share one rule they stand in a table, and the row's name is printed when it fails.
 * AutoFollow is the exception: it carries state from call to call, so the order of the calls in
 * its test is part of what is tested.
 */
#include "features/chat/presentation/message/message_bubble_rules.h"
#include "features/chat/presentation/message/stream_failure_text.h"
#include "features/chat/presentation/message_list/auto_follow.h"
#include "features/chat/presentation/message_list/load_error_text.h"
#include "tests/features/chat/presentation/message_list/message_fixtures.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pb = brivanta::client::common;
using test::answer;
using test::userMessage;

// The general cause text, expected for a missing failure, for the success and unspecified codes,
// and for a code that has no text of its own.
const QString kInternal = QStringLiteral("AI 请求未能完成，已有内容会保留，请重试或联系支持");
const QString kSupport = QStringLiteral("若问题持续，请联系支持并提供诊断编号。");

// Leaves the retry flag off unless a row asks for it, so in most rows the code and the recovery
// action alone decide the result.
AgentFailureInfo failure(pb::ErrorCode code, AgentRecoveryAction action, bool retryable = false)
{
    return {.code = code, .recoveryAction = action, .retryableWithoutChanges = retryable};
}

// The expected text is the cause, a space, the advice, and then the diagnostic id with no space
// before it. The cause comes from the code and the advice from the recovery action, independently
// of each other: the success code falls back to the general cause and still gives the network
// advice.
TEST(StreamFailureText, NamesCauseAdviceAndDiagnosticId)
{
    struct Case {
        const char* name;
        // Empty stands for an answer that failed without any failure record. It must still yield a
        // full message, with the support advice and number 2000.
        std::optional<AgentFailureInfo> failure;
        QString expected;
    };
    // The success and unspecified codes and the missing failure share the number 2000. The plugin
    // row shows that a code without its own text still keeps its own number in the id.
    const std::vector<Case> cases{
        {"success counts as internal", failure(pb::ERROR_CODE_SUCCESS, AgentRecoveryAction::checkNetwork),
         kInternal + QStringLiteral(" 请检查网络连接后重试。（诊断编号：BV-2000）")},
        {"no failure at all", std::nullopt, kInternal + QLatin1Char(' ') + kSupport + QStringLiteral("（诊断编号：BV-2000）")},
        {"unspecified", failure(pb::ERROR_CODE_UNSPECIFIED, AgentRecoveryAction::contactSupport),
         kInternal + QLatin1Char(' ') + kSupport + QStringLiteral("（诊断编号：BV-2000）")},
        {"timeout", failure(pb::ERROR_CODE_CONNECTION_TIMEOUT, AgentRecoveryAction::retryRun),
         QStringLiteral("AI 请求超时，已有内容会保留，请稍后重试 请直接重试本轮任务。（诊断编号：BV-4003）")},
        {"context window", failure(pb::ERROR_CODE_LLM_CONTEXT_WINDOW_EXCEEDED, AgentRecoveryAction::checkProviderSettings),
         QStringLiteral("模型上下文不足，请缩短输入、减少工具或选择更大窗口模型 请检查模型与 Provider 设置。（诊断编号：BV-1011）")},
        {"a code without its own text", failure(pb::ERROR_CODE_PLUGIN_START_FAILED, AgentRecoveryAction::restartNodeAgent),
         kInternal + QStringLiteral(" 请重启 Node Agent 后重试。（诊断编号：BV-%1）").arg(int(pb::ERROR_CODE_PLUGIN_START_FAILED))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localizedStreamFailureMessage(c.failure), c.expected) << c.name;
    }
    // The tool message treats the success code the same way: it reports a failure with number
    // 2000.
    EXPECT_EQ(localizedToolFailureMessage(pb::ERROR_CODE_SUCCESS),
        QStringLiteral("工具执行失败；本轮已有内容已保留，可检查工具配置后重试（诊断编号：BV-2000）"));
    EXPECT_EQ(runToolApprovalRiskReasonI18nKey(RunToolApprovalRiskReason::workspaceBoundaryUnproven),
        QStringLiteral("notification.tool_approval.risk_reasons.workspace_boundary_unproven"));
}

TEST(MessageBubbleRules, RegenerateIsOfferedOnlyWhereARetryCanHelp)
{
    struct Case {
        const char* name;
        // Edits a fresh completed answer for its row, so no row sees the changes of another.
        std::function<void(ChatMessage&)> change;
        bool offered;
    };
    // Read the rows in pairs. An interrupted answer is refused, but the retryable flag turns that
    // around, even with support as the advised action. An error that asks for support is refused
    // without the flag, while an error with no failure record is offered a retry.
    const std::vector<Case> cases{
        {"completed answer", [](ChatMessage&) {}, true},
        {"native audio", [](ChatMessage& m) { m.nativeAudio = NativeAudioMessage{}; }, false},
        {"interrupted", [](ChatMessage& m) { m.currentPhase = StreamPhase::interrupted; }, false},
        {"interrupted but retryable",
         [](ChatMessage& m) {
             m.currentPhase = StreamPhase::interrupted;
             m.failure = failure(pb::ERROR_CODE_TIMEOUT, AgentRecoveryAction::contactSupport, true);
         },
         true},
        {"error asking for support",
         [](ChatMessage& m) {
             m.status = MessageStatus::error;
             m.failure = failure(pb::ERROR_CODE_INTERNAL_ERROR, AgentRecoveryAction::contactSupport);
         },
         false},
        {"error asking for a retry",
         [](ChatMessage& m) {
             m.status = MessageStatus::error;
             m.failure = failure(pb::ERROR_CODE_TIMEOUT, AgentRecoveryAction::retryRun);
         },
         true},
        {"error without a failure", [](ChatMessage& m) { m.status = MessageStatus::error; }, true},
    };
    for (const Case& c : cases) {
        ChatMessage message = answer(QStringLiteral("a"), QStringLiteral("text"));
        c.change(message);
        EXPECT_EQ(canRegenerate(message), c.offered) << c.name;
    }
}

TEST(MessageBubbleRules, TokensAndRatings)
{
    ChatMessage message = answer(QStringLiteral("a"), QStringLiteral("text"));
    // Counts that are not set add nothing: 0 at first, 12 with the prompt tokens, then 12 + 30 =
    // 42.
    EXPECT_EQ(messageTokenCount(message), 0);
    message.promptTokens = 12;
    EXPECT_EQ(messageTokenCount(message), 12);
    message.completionTokens = 30;
    EXPECT_EQ(messageTokenCount(message), 42);
    // The total is taken as given. It is not summed from the parts, which would give 2, and it
    // does not fall back to the earlier 42.
    message.usage = UsageInfo{.promptTokens = 1, .completionTokens = 1, .totalTokens = 0};
    EXPECT_EQ(messageTokenCount(message), 0) << "usage wins, even at 0";

    // Pressing the button that matches the current rating clears it to 0, and pressing the other
    // one switches directly: like on -1 gives 1, dislike on 1 gives -1. No rating at all behaves
    // like an unrated answer and becomes 1.
    EXPECT_EQ(ratingAfterLike(1), 0);
    EXPECT_EQ(ratingAfterLike(-1), 1);
    EXPECT_EQ(ratingAfterLike(std::nullopt), 1);
    EXPECT_EQ(ratingAfterDislike(1), -1);
    EXPECT_EQ(ratingAfterDislike(-1), 0);
}

TEST(MessageBubbleRules, BlocksFollowTheMessage)
{
    // Only stripped analysis output: the raw content keeps the actions, the text goes.
    const ChatMessage analysisOnly = userMessage(QStringLiteral("u"), QStringLiteral(" {\"keywords\": [], \"terms\": []} "));
    // The JSON object is wrapped in spaces, which must not count as text worth showing.
    MessageBubbleLayout layout = MessageBubbleLayout::of(analysisOnly);
    EXPECT_TRUE(layout.userActions);
    EXPECT_FALSE(layout.userText);

    ChatMessage cancelled = answer(QStringLiteral("a"), QStringLiteral("partial"), MessageStatus::cancelled);
    EXPECT_FALSE(MessageBubbleLayout::of(cancelled).cancellation) << "no record, no notice";
    cancelled.cancellation = RunCancellation{RunCancellationReason::userRequested};
    EXPECT_TRUE(MessageBubbleLayout::of(cancelled).cancellation);

    const ChatMessage streaming = answer(QStringLiteral("a"), QStringLiteral("half an ans"), MessageStatus::streaming);
    layout = MessageBubbleLayout::of(streaming);
    EXPECT_TRUE(layout.answerText);
    EXPECT_FALSE(layout.assistantActions) << "no actions while the answer streams";
    EXPECT_FALSE(layout.errorBlock);

    // With no content there is no answer block to draw, so the error block has to carry the bubble
    // alone.
    layout = MessageBubbleLayout::of(answer(QStringLiteral("a"), {}, MessageStatus::connectionInterrupted));
    EXPECT_TRUE(layout.errorBlock);
    EXPECT_FALSE(layout.answerText);
}

// A run that waits for the user says so on its answer, whether the status or only the streamed
// phase tells it, and keeps the action row the waiting lifecycles allow.
TEST(MessageBubbleRules, AWaitingAnswerSaysWhatItWaitsFor)
{
    struct Case {
        const char* name;
        MessageRole role;
        MessageStatus status;
        std::optional<StreamPhase> phase;
        MessageWait waiting;
    };
    // A waiting status decides without a phase. A streamed phase counts only while the status is
    // streaming: the completed and rejected rows still hold the approval phase and must not wait.
    // The role matters too, as the user's own turn shows no wait even with a waiting status.
    const Case cases[] = {
        {"waiting status", MessageRole::assistant, MessageStatus::awaitingApproval, std::nullopt, MessageWait::approval},
        {"streamed approval phase", MessageRole::assistant, MessageStatus::streaming, StreamPhase::awaitingApproval,
            MessageWait::approval},
        {"question status", MessageRole::assistant, MessageStatus::awaitingUserInput, std::nullopt, MessageWait::userInput},
        {"streamed question phase", MessageRole::assistant, MessageStatus::streaming, StreamPhase::awaitingUserInput,
            MessageWait::userInput},
        {"moved on after the decision", MessageRole::assistant, MessageStatus::streaming, StreamPhase::llmDelta,
            MessageWait::none},
        {"completed", MessageRole::assistant, MessageStatus::completed, StreamPhase::awaitingApproval, MessageWait::none},
        {"rejected", MessageRole::assistant, MessageStatus::cancelled, StreamPhase::awaitingApproval, MessageWait::none},
        {"the user's own turn", MessageRole::user, MessageStatus::awaitingApproval, std::nullopt, MessageWait::none},
    };
    for (const Case& c : cases) {
        ChatMessage message = answer(QStringLiteral("a"), QStringLiteral("I will search once you agree."), c.status);
        message = message.copyWith({.isStreaming = c.status == MessageStatus::streaming, .currentPhase = c.phase});
        // The user row needs a message of the other role, so the answer built above is replaced as
        // a whole.
        if (c.role == MessageRole::user)
            message = userMessage(QStringLiteral("u"), QStringLiteral("search")).copyWith({.status = c.status});
        const MessageBubbleLayout layout = MessageBubbleLayout::of(message);
        EXPECT_EQ(layout.waiting, c.waiting) << c.name;
        // A streaming answer normally has no action row, as BlocksFollowTheMessage checks. For the
        // two streamed phases it is therefore the wait that brings the row back.
        if (c.waiting != MessageWait::none) {
            EXPECT_TRUE(layout.assistantActions) << c.name << ": the waiting lifecycles keep their actions";
            EXPECT_FALSE(waitingStatusText(c.waiting).isEmpty()) << c.name;
        }
    }
    EXPECT_EQ(waitingStatusText(MessageWait::approval), QStringLiteral("等待批准"));
    EXPECT_EQ(waitingStatusText(MessageWait::userInput), QStringLiteral("等待用户"));
    // Both sides have the same id and text and differ in status. If they compared equal, a change
    // into or out of waiting would look like no change of blocks.
    EXPECT_FALSE(MessageBubbleLayout::of(answer(QStringLiteral("a"), QStringLiteral("x"), MessageStatus::awaitingApproval))
                     .sameBlocks(MessageBubbleLayout::of(answer(QStringLiteral("a"), QStringLiteral("x")))))
        << "the line coming or going changes the blocks";
}

TEST(LoadErrorText, DropsTheExceptionPrefixAndCutsLongTexts)
{
    EXPECT_EQ(shortLoadErrorText(QStringLiteral("Exception: broken (BV-2000)")), QStringLiteral("broken (BV-2000)"));
    const QString long400(400, QLatin1Char('x'));
    // The limit applies to the text that is kept, not to the dots: 400 characters become 180 plus
    // three dots, 183 in all.
    EXPECT_EQ(shortLoadErrorText(long400), QString(180, QLatin1Char('x')) + QStringLiteral("..."));
    // Exactly 180 characters is still within the limit and stays uncut.
    EXPECT_EQ(shortLoadErrorText(QString(180, QLatin1Char('y'))), QString(180, QLatin1Char('y')));
}

// The number passed in is the distance from the bottom, and the limit of 150 is inclusive: 151
// lets go and 150 takes hold again. A true result from listChanged means the list should be
// followed down.
TEST(AutoFollow, FollowsUntilTheUserHoldsTheListAway)
{
    AutoFollow follow;
    EXPECT_TRUE(follow.listChanged(true, true));
    follow.userScrollStarted();
    follow.userScrolled(151);
    EXPECT_FALSE(follow.following());
    EXPECT_TRUE(follow.showsJumpButton());
    follow.userScrolled(150);
    EXPECT_TRUE(follow.following()) << "back within 150 while dragging";
    follow.userScrolled(400);
    // Ending the scroll far away keeps the hold, so the text that arrives next must leave the list
    // where it is.
    follow.scrollEnded(400);
    EXPECT_FALSE(follow.following());
    EXPECT_FALSE(follow.listChanged(true, false)) << "more text does not pull the list down";
    // No new user scroll was announced before this call; the end position alone is enough to
    // resume following.
    follow.scrollEnded(149);
    EXPECT_TRUE(follow.following()) << "any scroll ending near the bottom";

    AutoFollow late;
    late.userScrollStarted();
    late.userScrolled(500);
    late.scrollEnded(500);
    EXPECT_FALSE(late.listChanged(true, false)) << "a stream starting far from the bottom is not followed";
    // The jump resumes following at once, without waiting for a scroll to report a distance near
    // the bottom, and the button goes with it.
    late.jumpRequested();
    EXPECT_TRUE(late.following());
    EXPECT_FALSE(late.showsJumpButton());
}

}  // namespace
}  // namespace tolvane
