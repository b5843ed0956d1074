/*
 * Drives the list notifier through the providers: a child container overrides the backend with a
 * fake, a send starts in thread t1, and the conversation scope then moves to t2. The same notifier
 * must follow and show t2's history, while t1's run goes on in the background registry.
 */
#include "features/chat/state/message_list_providers.h"

#include "fake_message_list_backend.h"

#include "core/state/provider_container.h"
#include "fake_clock/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(MessageListProviders, TheListFollowsTheConversationScopeAndKeepsARunGoing)
{
    ScopedFakeClock fakeClock;
    auto backend = std::make_shared<FakeMessageListBackend>();
    backend->history.insert(QStringLiteral("t2"), {ChatMessage::userTurn(QStringLiteral("t2"), QStringLiteral("x"))});
    ProviderContainer root;
    ProviderContainer scope(root, {messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend))});

    auto& conversation = scope.read(conversationScopeProvider);
    conversation.setState(MessageListScope{QStringLiteral("p"), QStringLiteral("t1")});
    MessageListNotifier& list = scope.read(messageListProvider);
    ASSERT_EQ(list.boundScope(), (MessageListScope{QStringLiteral("p"), QStringLiteral("t1")}));

    std::vector<RunSkillSecretInput> secrets;
    auto sending = list.sendMessage(QStringLiteral("hi"), {}, secrets);
    ASSERT_TRUE(list.isGenerating());

    conversation.setState(MessageListScope{QStringLiteral("p"), QStringLiteral("t2")});
    // Queued work from the scope change has to run before the list is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(&scope.read(messageListProvider), &list);
    // The one message is t2's stored turn; the question just sent to t1 must not show here.
    EXPECT_EQ(list.messages().size(), 1);
    EXPECT_EQ(scope.read(backgroundRunRegistryProvider).state().value(QStringLiteral("t1")).runId,
        QStringLiteral("run-1"));
}

} // namespace
} // namespace tolvane
