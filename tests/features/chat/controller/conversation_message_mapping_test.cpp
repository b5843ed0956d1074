/*
 * Checks two small conversions: from a send's outcome to the notice shown with a restored draft,
 * and from a chat message to the reduced message that titles and the report read. The notice is
 * tested once without a translation table, which gives the English text, and once with a table
 * that echoes keys, which tells the two reasons apart. The mapping is tested with a full assistant
 * answer and a plain user turn, so that absent values can be told from zero.
 */
#include "features/chat/controller/conversation_message_mapping.h"
#include "features/chat/controller/send_outcome_notice.h"

#include "core/i18n/tr.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Answers every lookup with its key, so a test sees which text a translator would give.
class KeyEchoTable : public TranslationTable {
public:
    QString translate(const QString& key, const TrArgs&, const std::optional<QString>&) const override { return key; }
};

TEST(SendOutcomeNotice, OnlyASendThatDidNotStartRestoresTheDraftWithANotice)
{
    const struct {
        MessageSendOutcome outcome;
        bool notice;
    } cases[] = {
        {MessageSendOutcome::notStarted, true},
        {MessageSendOutcome::awaitingConfirmation, true},
        {MessageSendOutcome::completed, false},
        {MessageSendOutcome::cancelled, false},
        {MessageSendOutcome::failed, false},
        {MessageSendOutcome::interrupted, false},
        {MessageSendOutcome::superseded, false},
    };
    // No table is installed here, so both outcomes with a notice come out as the same built-in
    // English sentence; the next test tells them apart by key.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.outcome));
        const auto notice = sendOutcomeNotice(c.outcome);
        EXPECT_EQ(notice.has_value(), c.notice);
        if (notice) {
            EXPECT_EQ(*notice, QStringLiteral("The conversation is still loading. Your draft was restored; wait a moment "
                                              "and try again."));
        }
    }
}

TEST(SendOutcomeNotice, TranslatorsSeeWhetherTheStartWasRefusedOrIsUnconfirmed)
{
    setEffectiveTranslationTable(std::make_shared<KeyEchoTable>());
    const auto notStarted = sendOutcomeNotice(MessageSendOutcome::notStarted);
    const auto unconfirmed = sendOutcomeNotice(MessageSendOutcome::awaitingConfirmation);
    // Both texts are already resolved by now. The table is removed before the checks because it
    // would otherwise stay in place for the tests that follow.
    setEffectiveTranslationTable(nullptr);
    EXPECT_EQ(notStarted, QStringLiteral("chat.input.not_ready"));
    EXPECT_EQ(unconfirmed, QStringLiteral("stream.start_unconfirmed"));
}

TEST(ConversationMessageMapping, KeepsWhatTitlesAndTheReportReadIncludingAbsentCounts)
{
    ChatMessage answer = ChatMessage::assistantPlaceholder(QStringLiteral("t1"), QStringLiteral("a1"));
    answer.status = MessageStatus::awaitingApproval;
    answer.content = QStringLiteral("答案");
    // Only the prompt count is set on the message itself. The completion count stays absent, and
    // the mapping must not fill it in from the 30 in the usage below.
    answer.promptTokens = 12;
    answer.usage = UsageInfo{12, 30, 42};
    // A result without references is still a result and maps to a count of 0, whereas the user
    // turn at the end has no result and maps to no count.
    answer.ragResult = RAGResultInfo{};
    answer.toolCalls.append(ToolCallInfo{});
    answer.toolCalls[0].name = QStringLiteral("search");
    answer.toolCalls[0].result = QStringLiteral("ok");
    answer.artifacts.append(ArtifactInfo{});
    answer.artifacts[0].path = QStringLiteral("/tmp/a.md");
    answer.artifacts[0].sizeBytes = 7;

    const ConversationMessage mapped = toConversationMessage(answer);

    EXPECT_EQ(mapped.id, QStringLiteral("a1"));
    EXPECT_EQ(mapped.role, ConversationRole::assistant);
    EXPECT_EQ(mapped.status, ConversationStatus::awaitingApproval);
    EXPECT_EQ(mapped.content, QStringLiteral("答案"));
    // Taken from the usage total, 12 + 30 = 42 in this message.
    EXPECT_EQ(mapped.usageTotalTokens, 42);
    EXPECT_EQ(mapped.promptTokens, 12);
    EXPECT_EQ(mapped.completionTokens, std::nullopt);
    EXPECT_EQ(mapped.ragReferenceCount, 0);
    ASSERT_EQ(mapped.toolCalls.size(), 1u);
    EXPECT_EQ(mapped.toolCalls[0].name, QStringLiteral("search"));
    EXPECT_EQ(mapped.toolCalls[0].result, QStringLiteral("ok"));
    ASSERT_EQ(mapped.artifacts.size(), 1u);
    EXPECT_EQ(mapped.artifacts[0].sizeBytes, 7);

    const ConversationMessage plain = toConversationMessage(ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("问")));
    EXPECT_EQ(plain.role, ConversationRole::user);
    EXPECT_EQ(plain.usageTotalTokens, std::nullopt);
    EXPECT_EQ(plain.ragReferenceCount, std::nullopt);
}

} // namespace
} // namespace tolvane
