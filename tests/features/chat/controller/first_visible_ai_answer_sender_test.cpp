// The composer's and the voice flow's entry for a turn: only the conversation on screen takes it,
// and only a first finished answer with text marks onboarding's first task.

#include "chat_controller_fixture.h"

#include "features/chat/state/first_visible_ai_answer_sender.h"

#include "core/utils/app_errors.h"

#include <QCoreApplication>

namespace tolvane {
namespace {

class FirstVisibleAiAnswerSenderTest : public ChatControllerTest {
protected:
    void SetUp() override
    {
        ChatControllerTest::SetUp();
        // Set directly: without the wiring no thread is named in the background after a completed
        // run, so no call outlives the test.
        scope.read(conversationScopeProvider).setState(MessageListScope{QStringLiteral("p1"), QStringLiteral("t1")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return list().boundScope().has_value(); }));
    }

    // Sends, answers with `answer` and returns the outcome.
    MessageSendOutcome answered(QCoro::Task<MessageSendOutcome> sending, const QString& answer)
    {
        auto finishing = [](QCoro::Task<MessageSendOutcome> task) -> QCoro::Task<MessageSendOutcome> {
            co_return co_await std::move(task);
        }(std::move(sending));
        if (backend->events && backend->started.size() > startsSeen) {
            startsSeen = backend->started.size();
            backend->events->add(streamEvent(StreamPhase::llmDelta, answer));
            backend->events->add(streamEvent(StreamPhase::completed));
        }
        return testing::waitForTask(std::move(finishing));
    }

    FirstVisibleAiAnswerSender sender{list(), scope.read(conversationScopeProvider), [this]() -> QCoro::Task<void> {
                                          ++marks;
                                          co_return;
                                      }};
    qsizetype startsSeen = 0;
    int marks = 0;
};

TEST_F(FirstVisibleAiAnswerSenderTest, OnlyAFinishedAnswerWithTextInTheSameConversationMarksTheFirstTask)
{
    std::vector<RunSkillSecretInput> secrets{{.skillId = "s", .value = "pw"}};

    // Another project than the one on screen: nothing is sent.
    EXPECT_EQ(answered(sender.send(QStringLiteral("问"), QStringLiteral("p2"), {}, secrets), QStringLiteral("答")),
        MessageSendOutcome::notStarted);
    EXPECT_TRUE(backend->started.isEmpty());
    EXPECT_EQ(secrets[0].value, std::string(2, '\0'));

    // Whitespace is no answer.
    EXPECT_EQ(answered(sender.send(QStringLiteral("问"), QStringLiteral("p1"), {}, secrets), QStringLiteral("  ")),
        MessageSendOutcome::completed);
    EXPECT_EQ(marks, 0);

    EXPECT_EQ(answered(sender.send(QStringLiteral("再问"), QStringLiteral("p1"), {}, secrets), QStringLiteral("答")),
        MessageSendOutcome::completed);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(backend->started.size(), 2);
}

TEST_F(FirstVisibleAiAnswerSenderTest, AVoiceTurnGoesAsVoiceAndCountsLikeATypedOne)
{
    std::vector<RunSkillSecretInput> none;
    EXPECT_THROW(testing::waitForTask(sender.sendVoice(QStringLiteral("你好"), RunInputBinding{}, QStringLiteral("p1"), none)),
        ArgumentError);

    EXPECT_EQ(answered(sender.sendVoice(QStringLiteral("你好"), {RunInputOrigin::voice, "session", "1", "turn"},
                           QStringLiteral("p1"), none),
                  QStringLiteral("在")),
        MessageSendOutcome::completed);

    ASSERT_EQ(backend->started.size(), 1);
    EXPECT_EQ(backend->started[0].inputBinding.origin, RunInputOrigin::voice);
    EXPECT_EQ(marks, 1);
}

} // namespace
} // namespace tolvane
