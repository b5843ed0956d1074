/*
 * Checks what may be read from the message list at one moment, and the decisions built on that
 * reading. The first test goes through a real notifier over a scripted backend, to show that a
 * snapshot is tied to the scope the list holds. The others build snapshots by hand, since
 * exporting and judging a first answer need only the project id and the messages.
 */
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/current_message_snapshot.h"
#include "features/chat/state/first_visible_ai_answer.h"
#include "features/chat/state/message_list_notifier.h"

#include "fake_message_list_backend.h"

#include "fake_clock/fake_clock.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

const MessageListScope kA{QStringLiteral("p1"), QStringLiteral("a")};
const MessageListScope kB{QStringLiteral("p1"), QStringLiteral("b")};

// The streaming flag is passed apart from the status, so a test can build an answer that is marked
// completed but still streams.
ChatMessage answer(const QString& id, MessageStatus status, const QString& content, bool streaming = false)
{
    ChatMessage message = ChatMessage::assistantPlaceholder(QStringLiteral("a"), id);
    return message.copyWith({.content = content, .isStreaming = streaming, .status = status});
}

TEST(CurrentMessageSnapshot, AbsentWhileTheListHoldsAnotherConversation)
{
    // Declared first and so destroyed last: the fake clock outlives the list that runs on it.
    ScopedFakeClock fakeClock;
    FakeMessageListBackend backend;
    // The history has to be in place before setScope, which loads it. The fake answers without
    // suspending, so the snapshot below already finds the message with no pass of the event loop.
    backend.history.insert(kA.threadId, {ChatMessage::userTurn(kA.threadId, QStringLiteral("q"))});
    BackgroundRunRegistry registry;
    MessageListNotifier list(backend, registry);
    list.setScope(kA);

    auto snapshot = CurrentMessageSnapshot::of(list, kA);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->projectId, QStringLiteral("p1"));
    EXPECT_EQ(snapshot->messages.size(), 1);
    // The current project moved on before the list was rebuilt.
    EXPECT_FALSE(CurrentMessageSnapshot::of(list, kB).has_value());
    EXPECT_FALSE(CurrentMessageSnapshot::of(list, std::nullopt).has_value());
}

TEST(CurrentMessageSnapshot, ExportKeepsUserTurnsAndFinishedAnswers)
{
    // Each of the four answers in the middle breaks one rule: wrong status (error, cancelled),
    // still streaming, or only blanks. Of six messages the question and "done" remain, in their
    // order.
    const CurrentMessageSnapshot snapshot{QStringLiteral("p1"),
        {ChatMessage::userTurn(QStringLiteral("a"), QStringLiteral("q")),
            answer(QStringLiteral("failed"), MessageStatus::error, QStringLiteral("x")),
            answer(QStringLiteral("cancelled"), MessageStatus::cancelled, QStringLiteral("x")),
            answer(QStringLiteral("streaming"), MessageStatus::completed, QStringLiteral("x"), true),
            answer(QStringLiteral("blank"), MessageStatus::completed, QStringLiteral("  ")),
            answer(QStringLiteral("done"), MessageStatus::completed, QStringLiteral("answer"))}};
    const auto exportable = snapshot.exportableMessages();
    ASSERT_EQ(exportable.size(), 2);
    EXPECT_EQ(exportable[1].id, QStringLiteral("done"));
    EXPECT_TRUE(snapshot.hasCompletedAssistantAnswer());
}

TEST(FirstVisibleAiAnswer, Decisions)
{
    using D = FirstVisibleAiAnswerDecision;
    const CurrentMessageSnapshot before{QStringLiteral("p1"),
        {answer(QStringLiteral("old"), MessageStatus::completed, QStringLiteral("earlier"))}};
    // The attempt is taken before the send, with "old" already in the list, so that an earlier
    // answer can't pass for the new one.
    const auto attempt = FirstVisibleAiAnswerAttempt::before(before);
    // Builds the list as it would stand after the send: the earlier messages plus one new answer,
    // optionally under another project.
    auto after = [&](const ChatMessage& newest, const QString& project = QStringLiteral("p1")) {
        CurrentMessageSnapshot snapshot = before;
        snapshot.projectId = project;
        snapshot.messages.append(newest);
        return std::optional<CurrentMessageSnapshot>(snapshot);
    };
    const ChatMessage good = answer(QStringLiteral("new"), MessageStatus::completed, QStringLiteral("hi"));
    const ChatMessage blank = answer(QStringLiteral("new"), MessageStatus::completed, QStringLiteral(" "));

    EXPECT_EQ(decideFirstVisibleAiAnswer(attempt, after(good), MessageSendOutcome::completed), D::eligible);
    EXPECT_EQ(decideFirstVisibleAiAnswer(attempt, after(blank), MessageSendOutcome::completed), D::finalAnswerNotSaveable);
    // A good answer in the list doesn't make up for a send that failed.
    EXPECT_EQ(decideFirstVisibleAiAnswer(attempt, after(good), MessageSendOutcome::failed), D::sendNotCompleted);
    // The same answer under p2 is refused, because the attempt began in p1.
    EXPECT_EQ(decideFirstVisibleAiAnswer(attempt, after(good, QStringLiteral("p2")), MessageSendOutcome::completed),
        D::sessionNotOwned);
    // With nothing appended, the newest answer is still "old", which is finished and has text but
    // was there before the attempt.
    EXPECT_EQ(decideFirstVisibleAiAnswer(attempt, before, MessageSendOutcome::completed), D::finalAnswerNotSaveable);
}

} // namespace
} // namespace tolvane
