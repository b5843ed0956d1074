/*
 * Checks the rules of a chat message as a value: what a partial copy keeps, clears or replaces,
 * and what the view derives from the result. The copy tests start from a message with its fields
 * filled, so a field lost by accident is noticed. The view tests build messages field by field,
 * because lifecycle and action row depend on combinations of role, status, phase, streaming flag
 * and text.
 */
#include "features/chat/state/chat_message.h"
#include "features/chat/state/llm_message_view_state.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Fills the optional fields with real values, so that a test can tell "kept" from "was empty all
// along".
ChatMessage failedAnswer()
{
    ChatMessage message = ChatMessage::assistantPlaceholder(QStringLiteral("t1"));
    message.content = QStringLiteral("partial");
    message.errorMessage = QStringLiteral("boom");
    message.failure = AgentFailureInfo{};
    message.rating = 1;
    return message;
}

TEST(ChatMessageCopy, ExplicitNullClearsAndOmissionKeeps)
{
    const ChatMessage base = failedAnswer();

    // Null doesn't mean the same for each field: a null content is taken as "not given", while an
    // error or failure is removed only by the explicit clearField.
    const ChatMessage cleared =
        base.copyWith({.content = std::nullopt, .errorMessage = clearField, .failure = clearField});
    EXPECT_FALSE(cleared.errorMessage.has_value());
    EXPECT_FALSE(cleared.failure.has_value());
    EXPECT_EQ(cleared.content, QStringLiteral("partial"));   // a null content keeps it
    EXPECT_EQ(cleared.rating, 1);

    const ChatMessage kept = base.copyWith({.status = MessageStatus::error});
    EXPECT_EQ(kept.errorMessage, QStringLiteral("boom"));
    EXPECT_TRUE(kept.failure.has_value());
    EXPECT_EQ(kept.status, MessageStatus::error);

    // For the rating an empty optional does clear the value, unlike the null content above; the
    // base holds 1, so a copy that ignored it would still show 1.
    const ChatMessage nulledOptional =
        base.copyWith({.rating = std::optional<int>{}, .currentPhase = StreamPhase::completed});
    EXPECT_FALSE(nulledOptional.rating.has_value());
    EXPECT_EQ(nulledOptional.currentPhase, StreamPhase::completed);
}

TEST(ChatMessageCopy, IdentityFieldsNeverChange)
{
    ChatMessage user = ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("hi"),
        QStringList{QStringLiteral("a.png")});
    const ChatMessage copy = user.copyWith({.id = QStringLiteral("stable"), .content = QStringLiteral("x")});
    EXPECT_EQ(copy.id, QStringLiteral("stable"));
    EXPECT_EQ(copy.threadId, user.threadId);
    EXPECT_EQ(copy.role, MessageRole::user);
    EXPECT_EQ(copy.timestamp, user.timestamp);
    EXPECT_EQ(copy.attachmentNames, user.attachmentNames);
    // Ids are generated per turn, so two turns of the same thread differ.
    EXPECT_NE(user.id, ChatMessage::userTurn(QStringLiteral("t1"), QString()).id);
}

// One row of the table: the message fields to set, then the lifecycle and action row expected from
// them.
struct ViewCase {
    const char* name;
    MessageRole role;
    MessageStatus status;
    std::optional<StreamPhase> phase;
    bool isStreaming;
    QString content;
    bool cancelled;
    LLMRunLifecycle lifecycle;
    bool canShowActions;
};

TEST(LLMMessageViewState, LifecycleAndActionRow)
{
    using L = LLMRunLifecycle;
    using S = MessageStatus;
    // The phase outranks the status while streaming: a pending message in toolCalling counts as
    // toolRunning. A streaming status with neither phase nor streaming flag falls back to
    // completed. Actions don't follow from text alone: cancelled and failed answers show them even
    // when empty, an interrupted one doesn't even with text.
    const ViewCase cases[] = {
        {"user with error status", MessageRole::user, S::error, {}, false, "hi", false, L::userSubmitted, false},
        {"approval phase while streaming", MessageRole::assistant, S::streaming, StreamPhase::awaitingApproval, true,
            "text", false, L::waitingUserApproval, true},
        {"streaming without phase, not streaming", MessageRole::assistant, S::streaming, {}, false, "", false,
            L::completed, false},
        {"streaming text", MessageRole::assistant, S::streaming, StreamPhase::llmDelta, true, "text", false,
            L::assistantStreaming, false},
        {"tool running", MessageRole::assistant, S::pending, StreamPhase::toolCalling, true, "text", false,
            L::toolRunning, false},
        {"cancelled without text", MessageRole::assistant, S::cancelled, {}, false, "", true, L::cancelled, true},
        {"completed whitespace only", MessageRole::assistant, S::completed, {}, false, "  \n", false, L::completed,
            false},
        {"interrupted with text", MessageRole::assistant, S::connectionInterrupted, {}, false, "x", false,
            L::connectionInterrupted, false},
        {"failed without text", MessageRole::assistant, S::error, {}, false, "", false, L::failed, true},
        {"system follows assistant rules but shows no actions", MessageRole::system, S::completed, {}, false, "x",
            false, L::completed, false},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChatMessage message = ChatMessage::assistantPlaceholder(QStringLiteral("t"));
        message.role = c.role;
        message.status = c.status;
        message.currentPhase = c.phase;
        message.isStreaming = c.isStreaming;
        message.content = c.content;
        // The cancelled row sets both the status and the cancellation record; neither is tested
        // alone here.
        if (c.cancelled)
            message.cancellation = RunCancellation{};
        EXPECT_EQ(resolveLifecycle(message), c.lifecycle);
        EXPECT_EQ(LLMMessageViewState::fromMessage(message).canShowActions, c.canShowActions);
    }
}

TEST(ChatMessage, CompletedVisibleAnswerNeedsStreamingToHaveEnded)
{
    // A placeholder starts out streaming, so the completed status alone isn't enough; the flag has
    // to be lowered as well. Whitespace then still counts as no visible answer.
    ChatMessage answer = ChatMessage::assistantPlaceholder(QStringLiteral("t"));
    answer = answer.copyWith({.content = QStringLiteral("done"), .status = MessageStatus::completed});
    EXPECT_FALSE(isCompletedVisibleAssistantAnswer(answer));
    EXPECT_TRUE(isCompletedVisibleAssistantAnswer(answer.copyWith({.isStreaming = false})));
    EXPECT_FALSE(isCompletedVisibleAssistantAnswer(
        answer.copyWith({.content = QStringLiteral(" "), .isStreaming = false})));
}

} // namespace
} // namespace tolvane
