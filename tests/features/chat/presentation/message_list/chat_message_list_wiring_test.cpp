/*
 * Builds a chat message list with createChatMessageList and runs it against a fake backend,
 * clicking the buttons a user would click. A test puts a conversation into the backend's history,
 * points conversationScopeProvider at it and waits until the list shows the bubbles or the empty
 * view. Clicks then travel through the providers to the fake backend or the clipboard, and the
 * test reads the outcome from the backend's records, from the feedback provider or from the
 * bubbles on screen. The list and the tests share one provider scope and one backend object, so
 * what a click causes on one side can be checked on the other.
 */
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "features/chat/presentation/message/chat_message_bubble.h"
#include "features/chat/presentation/message_list/chat_message_list.h"
#include "features/chat/presentation/message_list/chat_message_list_wiring.h"
#include "features/chat/presentation/message_list/message_column_view.h"
#include "features/chat/presentation/message_list/message_list_empty_view.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/projects/project_providers.h"
#include "fake_clock/fake_clock.h"
#include "features/chat/state/stream_ui_update_scheduler.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/features/chat/presentation/message_list/message_fixtures.h"
#include "tests/features/chat/state/fake_message_list_backend.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

// Declaration order matters here, since members are destroyed in reverse. The placement goes
// first, then the two containers, then the backend, and the fake clock outlives them.
class ChatMessageListWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The history is filled before the scope names the thread and the list is created, so the
        // first load finds two questions with their answers.
        backend->history.insert(QStringLiteral("t1"), test::conversation(2));
        scope.read(conversationScopeProvider).setState(MessageListScope{QStringLiteral("p"), QStringLiteral("t1")});
        list = createChatMessageList(scope);
        placed = std::make_unique<test::ThemedPlacement>(list,
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }
    void TearDown() override
    {
        // A start the test held is let go and its run ends, so that no send waits past the test.
        if (backend->started.isEmpty())
            return;
        backend->startGate->complete();
        // A failed assertion leaves TearDown at this point, before the next line would dereference
        // a null stream.
        ASSERT_TRUE(QTest::qWaitFor([this] { return backend->events != nullptr; }));
        backend->events->close();
        // Work queued by the close runs now, while the list and the containers still exist.
        QCoreApplication::processEvents();
    }
    // Null means that no feedback has been given yet, so the tests assert on the pointer before
    // they read a field.
    const AppFeedbackEvent* feedback() { return scope.read(appFeedbackProvider).state() ? &*scope.read(appFeedbackProvider).state() : nullptr; }

    ScopedFakeClock clock;
    std::shared_ptr<FakeMessageListBackend> backend = std::make_shared<FakeMessageListBackend>();
    ProviderContainer root;
    // The same object is handed over under its interface type. The fixture keeps the fake's own
    // type and can still reach its gate, its records and its event stream.
    ProviderContainer scope{root, {messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend))}};
    ChatMessageList* list = nullptr;
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(ChatMessageListWiringTest, ShowsTheThreadAndCopiesThroughTheClipboard)
{
    // conversation(2) makes two turns of a question and an answer, hence four bubbles.
    ASSERT_TRUE(QTest::qWaitFor([this] { return list->column()->bubbles().size() == 4; }));
    // The lookup key is two parts joined by a newline, with the message id second. The first part
    // is "thread-1" although the scope says t1, so a key built from the scope's id would be a
    // different string.
    ChatMessageBubble* answer = list->column()->bubbleFor(QStringLiteral("thread-1\na0"));
    ASSERT_NE(answer, nullptr);
    answer->findChild<QToolButton*>(QStringLiteral("message_copy"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Answer 0, in a sentence or two."));
    ASSERT_NE(feedback(), nullptr);
    EXPECT_EQ(feedback()->message, QStringLiteral("已复制到剪贴板"));
}

TEST_F(ChatMessageListWiringTest, QuickPromptsNeedAProjectAndForksWaitForTheRun)
{
    test::allowShownData({QStringLiteral("研究并解释一个问题")});
    // Has to be set before the click that starts the run. The run then stays at its start until
    // TearDown completes the gate.
    backend->holdStart = true;
    // The history has no entry for this thread, which is what brings up the empty view.
    scope.read(conversationScopeProvider).setState(MessageListScope{QStringLiteral("p"), QStringLiteral("t-empty")});
    // The cast gives null for another kind of view, so once this wait succeeds the static_cast
    // below is valid.
    ASSERT_TRUE(QTest::qWaitFor([this] { return qobject_cast<MessageListEmptyView*>(list->currentView()) != nullptr; }));
    auto* empty = static_cast<MessageListEmptyView*>(list->currentView());

    // No project is set yet: the click must end in a warning and leave the backend's start list
    // empty.
    empty->prompts().first()->click();
    ASSERT_NE(feedback(), nullptr);
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::warning);
    EXPECT_EQ(feedback()->message, QStringLiteral("请先创建或选择一个项目"));
    EXPECT_TRUE(backend->started.isEmpty());

    // Uses the same project and thread ids as the scope. The same prompt button is then clicked
    // again, so the project is the one thing that differs from the first click.
    ChatProject project;
    project.id = QStringLiteral("p");
    project.threadId = QStringLiteral("t-empty");
    scope.read(currentProjectProvider).setProject(project);
    empty->prompts().first()->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !backend->started.isEmpty(); }));
    EXPECT_EQ(backend->started.first().message, "研究并解释一个问题");
    // The user's turn is on screen while its run generates: no fork until it ends.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !list->column()->bubbles().isEmpty(); }));
    // The wait above guarantees at least one bubble, so the loop cannot pass by checking nothing.
    for (ChatMessageBubble* bubble : list->column()->bubbles()) {
        EXPECT_EQ(bubble->findChild<QToolButton*>(MCPDebugKeys::llmForkFromMessage(bubble->message().id)), nullptr);
    }
}

TEST_F(ChatMessageListWiringTest, ARegeneratedAnswerTakesTheOldOnesPlaceUnderTheSameQuestion)
{
    // The page's regenerate, as the chat page fills it.
    std::optional<QCoro::Task<void>> regenerating;
    MessageBubbleSeams seams;
    // The task is kept in a variable outside the callback, because a task local to the callback
    // would be gone when the click returns. That variable is declared before the placement and so
    // outlives it.
    seams.regenerate = [this, &regenerating](const QString& messageId) {
        regenerating.emplace(scope.read(messageListProvider).regenerateMessage(messageId, {}));
    };
    backend->history.insert(QStringLiteral("t2"), test::conversation(1));
    scope.read(conversationScopeProvider).setState(MessageListScope{QStringLiteral("p"), QStringLiteral("t2")});
    auto* regenerable = createChatMessageList(scope, std::move(seams));
    test::ThemedPlacement shown(regenerable, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    // The window gets its size before oldTop is measured, so the old and the new position come
    // from the same layout width.
    shown.view()->window()->resize(900, 520);
    ASSERT_TRUE(QTest::qWaitFor([&] { return regenerable->column()->bubbles().size() == 2; }));
    RunInfo source;
    source.runId = QStringLiteral("run-source");
    source.threadId = QStringLiteral("t2");
    source.assistantMessageId = QStringLiteral("a0");
    source.status = QStringLiteral("completed");
    backend->runInfos = {source};
    // The new run keeps the question u0 and brings a new answer id. The delta below carries that
    // same id, which ties its text to the new answer.
    backend->runIds = {.threadId = QStringLiteral("t2"), .userMessageId = QStringLiteral("u0"),
        .assistantMessageId = QStringLiteral("a0-again")};

    ChatMessageBubble* old = regenerable->column()->bubbleFor(QStringLiteral("thread-1\na0"));
    ASSERT_NE(old, nullptr);
    // The position is saved as a number because the old bubble is expected to disappear; the
    // pointer is not used after the click.
    const int oldTop = old->y();
    old->findChild<QToolButton*>(QStringLiteral("message_regenerate"))->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return backend->events != nullptr; }));
    StreamEvent delta;
    delta.phase = StreamPhase::llmDelta;
    delta.messageId = QStringLiteral("a0-again");
    delta.content = QStringLiteral("Answer 0 again, said another way.");
    backend->events->add(delta);
    // While it streams, the new answer stands where the old one stood, and the old one is gone.
    const auto shownInOrder = [&] {
        // Sorts a copy by vertical position, so index 0 is the topmost bubble whatever order the
        // column returns.
        QList<ChatMessageBubble*> bubbles = regenerable->column()->bubbles();
        std::sort(bubbles.begin(), bubbles.end(),
            [](const ChatMessageBubble* a, const ChatMessageBubble* b) { return a->y() < b->y(); });
        return bubbles;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Each poll moves the fake clock on by one update interval, so text held back for the next
        // screen update can arrive during the wait.
        clock.advance(StreamUiUpdateScheduler::kIntervalMs);
        const QList<ChatMessageBubble*> bubbles = shownInOrder();
        // The count rules out the old and the new answer standing together, which would make three
        // bubbles.
        return bubbles.size() == 2 && bubbles[1]->message().content == delta.content;
    }));
    EXPECT_EQ(shownInOrder()[0]->message().content, QStringLiteral("Question 0"));
    EXPECT_TRUE(shownInOrder()[1]->message().isStreaming);
    EXPECT_EQ(shownInOrder()[1]->y(), oldTop);
    // This event ends the run. The order and the texts are checked once more afterwards, since
    // finishing could bring the old answer back.
    StreamEvent completed;
    completed.phase = StreamPhase::completed;
    backend->events->add(completed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scope.read(messageListProvider).isGenerating(); }));
    QCoreApplication::processEvents();

    // One question, and under it only the new answer.
    QList<ChatMessageBubble*> bubbles = regenerable->column()->bubbles();
    std::sort(bubbles.begin(), bubbles.end(),
        [](const ChatMessageBubble* a, const ChatMessageBubble* b) { return a->y() < b->y(); });
    QStringList shownTexts;
    for (const ChatMessageBubble* bubble : bubbles) {
        shownTexts << bubble->message().content;
    }
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(shownTexts, (QStringList{QStringLiteral("Question 0"), QStringLiteral("Answer 0 again, said another way.")}));
    EXPECT_TRUE(test::saveTestScreenshot(shown.frame(), QStringLiteral("chat_regenerated_answer.png")));
}

}  // namespace
}  // namespace tolvane
