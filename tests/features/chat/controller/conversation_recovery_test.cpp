/*
 * Checks how a conversation is reloaded after the connection to the node agent returns. The
 * fixture layers a child container with a profile and a space over the chat fixture's container,
 * and counts project listings to see whether a reload took place. Calls that overlap must share
 * one reload, and an incomplete authority must lead to none. ReconnectEdge is tested by itself, as
 * the rule for which status changes count as a return.
 */
#include "chat_controller_fixture.h"

#include "features/chat/controller/conversation_recovery.h"
#include "features/chat/controller/reconnect_recovery.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/workspace/active_space_providers.h"
#include "coro/wait_for_task.h"

namespace tolvane {
namespace {

using Status = NodeAgentConnectionStatus;

// A signed-in profile in a known space, each part changeable by the test.
class ConversationRecoveryTest : public ChatControllerTest {
protected:
    // Built on first use and then kept. The overrides read the members below when a provider is
    // evaluated, so a test that changes a member afterwards has to reset signedIn_ to be sure that
    // the new value is seen.
    ProviderContainer& signedIn()
    {
        if (!signedIn_) {
            signedIn_ = std::make_unique<ProviderContainer>(container, std::vector<Override>{
                messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend)),
                profileIdentityScopeProvider.overrideWith([this](Ref&) { return profile; }),
                activeSpaceIdProvider.overrideWith([this](Ref&) { return spaceId; }),
                activeSpaceRevisionProvider.overrideWith([this](Ref&) { return spaceRevision; }),
            });
        }
        return *signedIn_;
    }
    size_t projectListings() { return projects.listProjects.requests().size(); }

public:
    // Public because the case table in a test changes these through a reference to this class, and
    // C++ does not let a derived test class reach protected members that way.
    std::optional<ProfileIdentityScope> profile = ProfileIdentityScope{QStringLiteral("profile-1"), 1};
    QString spaceId = QStringLiteral("space-a");
    qint64 spaceRevision = 3;
    std::unique_ptr<ProviderContainer> signedIn_;
};

TEST_F(ConversationRecoveryTest, QuickCallsShareOneReloadOfTheProjectsAndTheConversation)
{
    // Kept for comparing addresses only. The reload replaces the list, so this pointer must not be
    // followed afterwards.
    MessageListNotifier* before = &signedIn().read(messageListProvider);
    const size_t listings = projectListings();
    // One page is queued for two calls, in line with the single listing expected; the second call
    // is made before the first is awaited, so the two overlap.
    pushPage({});
    QCoro::Task<void> first = recoverConversation(signedIn());
    QCoro::Task<void> second = recoverConversation(signedIn());
    testing::waitForTask(std::move(first));
    testing::waitForTask(std::move(second));
    EXPECT_EQ(projectListings(), listings + 1);
    // The message list was made again and has settled.
    MessageListNotifier& after = signedIn().read(messageListProvider);
    EXPECT_NE(&after, before);
    EXPECT_FALSE(after.state().isLoading());

    // Once done, a later call runs again.
    pushPage({});
    testing::waitForTask(recoverConversation(signedIn()));
    EXPECT_EQ(projectListings(), listings + 2);
}

TEST_F(ConversationRecoveryTest, WithoutAFullAuthorityNothingIsReloaded)
{
    struct Case {
        const char* name;
        std::function<void(ConversationRecoveryTest&)> change;
    };
    const std::vector<Case> cases{
        {"guest", [](auto& t) { t.profile.reset(); }},
        {"generation 0", [](auto& t) { t.profile->profileGeneration = 0; }},
        {"profile id with a trailing blank", [](auto& t) { t.profile->profileId += QLatin1Char(' '); }},
        {"no space", [](auto& t) { t.spaceId.clear(); }},
        {"space revision 0", [](auto& t) { t.spaceRevision = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from a complete authority, so exactly one part is wrong at a
        // time and an earlier case cannot hide a later one.
        profile = ProfileIdentityScope{QStringLiteral("profile-1"), 1};
        spaceId = QStringLiteral("space-a");
        spaceRevision = 3;
        c.change(*this);
        // Drops the container with its cached values, so the next signedIn() call evaluates the
        // changed members.
        signedIn_.reset();
        EXPECT_EQ(currentConversationAuthority(signedIn()), std::nullopt);
        const size_t listings = projectListings();
        // The call still has to finish normally without an authority; it just lists no projects.
        testing::waitForTask(recoverConversation(signedIn()));
        EXPECT_EQ(projectListings(), listings);
    }
}

TEST(ReconnectEdge, OnlyAChangeToConnectedFromAnotherStatusCounts)
{
    // Each call also stores the status it was given, so the order of the checks matters: the
    // second connected is no change, while the last one follows an error and counts again.
    ReconnectEdge edge(Status::connecting);
    EXPECT_TRUE(edge.cameBack(Status::connected));
    EXPECT_FALSE(edge.cameBack(Status::connected));
    EXPECT_FALSE(edge.cameBack(Status::disconnected));
    EXPECT_FALSE(edge.cameBack(Status::error));
    EXPECT_TRUE(edge.cameBack(Status::connected));
    ReconnectEdge startsConnected(Status::connected);
    EXPECT_FALSE(startsConnected.cameBack(Status::connected));
}

} // namespace
} // namespace tolvane
