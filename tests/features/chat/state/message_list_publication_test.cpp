// A streaming answer's publications: the list is not copied when nobody else holds it, and a value
// someone kept never changes under them.

#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_notifier.h"

#include "fake_message_list_backend.h"
#include "stream_events.h"

#include "fake_clock/fake_clock.h"
#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::delta;

constexpr qint64 kPublicationInterval = 33;

TEST(MessageListPublication, AStreamingAnswerTakesOverTheListOnlyWhenNobodyHoldsIt)
{
    ScopedFakeClock clock;
    FakeMessageListBackend backend;
    const MessageListScope scope{QStringLiteral("p1"), QStringLiteral("t1")};
    backend.history.insert(scope.threadId, {ChatMessage::userTurn(scope.threadId, QStringLiteral("earlier"))});
    BackgroundRunRegistry registry;
    MessageListNotifier list(backend, registry);
    list.setScope(scope);
    ASSERT_TRUE(list.boundScope());
    std::vector<RunSkillSecretInput> none;
    auto sending = list.sendMessage(QStringLiteral("hi"), {}, none);
    ASSERT_TRUE(backend.events);

    // Nobody else holds the published list: its storage carries the next publication.
    const ChatMessage* storage = list.state().value()->constData();
    backend.events->add(delta(QStringLiteral("a")));
    clock.advance(kPublicationInterval);
    EXPECT_EQ(list.messages().last().content, QStringLiteral("a"));
    EXPECT_EQ(list.state().value()->constData(), storage);

    // A kept value and a kept copy of the list stay as they were.
    const MessageListValue kept = list.state().value();
    const QList<ChatMessage> copied = list.messages();
    backend.events->add(delta(QStringLiteral("b")));
    clock.advance(kPublicationInterval);
    EXPECT_EQ(list.messages().last().content, QStringLiteral("ab"));
    EXPECT_NE(list.state().value(), kept);
    EXPECT_EQ(kept->size(), 3);
    EXPECT_EQ(kept->last().content, QStringLiteral("a"));
    EXPECT_EQ(copied.last().content, QStringLiteral("a"));

    // Without the kept value, a copy of the list alone is not written through either.
    const QList<ChatMessage> onlyCopy = list.messages();
    backend.events->add(delta(QStringLiteral("c")));
    clock.advance(kPublicationInterval);
    EXPECT_EQ(list.messages().last().content, QStringLiteral("abc"));
    EXPECT_EQ(onlyCopy.last().content, QStringLiteral("ab"));
    EXPECT_EQ(onlyCopy.size(), 3);

    StreamEvent done;
    done.phase = StreamPhase::completed;
    backend.events->add(done);
    EXPECT_EQ(testing::waitForTask(std::move(sending)), MessageSendOutcome::completed);
    EXPECT_EQ(list.messages().last().status, MessageStatus::completed);
}

} // namespace
} // namespace tolvane
