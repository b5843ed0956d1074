/*
 * Drives the self profile controller through its provider, with a gateway that answers from a
 * script in place of a client. The fixture signs in the profile of `kScope` and overrides the
 * gateway provider; the tests queue answers, let the controller load, call `save`, and check both
 * the controller's state and what the gateway recorded. An answer has to be queued before the load
 * or save that asks for it.
 */
#include "features/identity/state/user_self_profile_provider.h"

#include "core/identity/identity_failure.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/signed_in_scope.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <deque>

namespace tolvane {
namespace {

using Reason = IdentityFailureReason;
using test::pumpUntil;

using test::kScope;

// Only the name is filled in; the rest keeps its defaults, which pass validation, so a save of
// this draft is never refused for its content.
UserSelfProfileSnapshot snapshot(qint64 revision, const char* name = "Ada")
{
    UserSelfProfileDraft draft;
    draft.commonName = QString::fromUtf8(name);
    return {kScope, draft, revision};
}

// Answers from queues; an empty queue leaves the call unanswered.
class QueuedSelfProfileGateway final : public UserSelfProfileGateway {
public:
    QCoro::Task<UserSelfProfileSnapshot> get(ProfileIdentityScope) override
    {
        ++gets;
        co_return next();
    }
    QCoro::Task<UserSelfProfileSnapshot> update(ProfileIdentityScope, UserSelfProfileDraft draft, qint64 expected,
        QString) override
    {
        sentDrafts.push_back(draft);
        expectedRevisions.push_back(expected);
        co_return next();
    }

    std::deque<std::function<UserSelfProfileSnapshot()>> answers;
    int gets = 0;
    std::vector<UserSelfProfileDraft> sentDrafts;
    std::vector<qint64> expectedRevisions;

private:
    UserSelfProfileSnapshot next()
    {
        // The answer leaves the queue before it runs, so one that throws is used up as well and
        // the next call gets the one behind it.
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer();
    }
};

// The throw happens inside `next`, within the gateway's coroutine, so the controller meets it when
// it awaits the call.
std::function<UserSelfProfileSnapshot()> refuse(Reason reason)
{
    return [reason]() -> UserSelfProfileSnapshot { throw IdentityFailure(reason); };
}

class SelfProfileController : public ::testing::Test {
protected:
    SelfProfileController()
    {
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .activeProfileId = kScope.profileId,
                .profileRuntimeState = ProfileRuntimeState::ready,
                .profileGeneration = static_cast<quint64>(kScope.profileGeneration)});
    }
    UserSelfProfileController& loaded(const UserSelfProfileSnapshot& first)
    {
        gateway->answers.push_back([first] { return first; });
        UserSelfProfileController& controller = container.read(userSelfProfileProvider(kScope));
        // EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(pumpUntil([&] { return controller.state().phase == SelfProfilePhase::ready; }));
        return controller;
    }

    // Declared before the container, whose initialiser shares it; the tests keep this typed
    // pointer to queue answers and read the counts.
    std::shared_ptr<QueuedSelfProfileGateway> gateway = std::make_shared<QueuedSelfProfileGateway>();
    ProviderContainer container{{userSelfProfileGatewayProvider.overrideWithValue(
        std::shared_ptr<UserSelfProfileGateway>(gateway))}};
};

TEST_F(SelfProfileController, LoadsAfterTheStepThatCreatedItAndRefusesToSaveMeanwhile)
{
    gateway->answers.push_back([] { return snapshot(2); });
    UserSelfProfileController& controller = container.read(userSelfProfileProvider(kScope));
    // Reading the provider creates the controller but has not yet called `get`; the load starts
    // later, while the event loop is pumped.
    EXPECT_EQ(gateway->gets, 0);
    EXPECT_EQ(controller.state(), SelfProfileState{});
    EXPECT_FALSE(testing::waitForTask(controller.save(snapshot(2).draft)));
    ASSERT_TRUE(pumpUntil([&] { return controller.state().phase == SelfProfilePhase::ready; }));
    EXPECT_EQ(controller.state().snapshot, snapshot(2));
    EXPECT_TRUE(gateway->sentDrafts.empty());
}

TEST_F(SelfProfileController, ARejectedSaveKeepsTheSnapshotSoTheNextSendsTheSameRevision)
{
    UserSelfProfileController& controller = loaded(snapshot(2));
    const struct {
        Reason reason;
        SelfProfilePhase phase;
    } cases[] = {
        {Reason::revisionConflict, SelfProfilePhase::conflict},
        {Reason::profileGenerationMismatch, SelfProfilePhase::failed},
        {Reason::internal, SelfProfilePhase::failed},
    };
    // The cases share one controller, so the second save starts from `conflict` and the third from
    // `failed`: neither phase blocks another attempt.
    for (const auto& c : cases) {
        gateway->answers.push_back(refuse(c.reason));
        EXPECT_FALSE(testing::waitForTask(controller.save(snapshot(2, "Bea").draft)));
        EXPECT_EQ(controller.state().phase, c.phase);
        EXPECT_EQ(controller.state().snapshot, snapshot(2));
    }
    EXPECT_EQ(gateway->expectedRevisions, (std::vector<qint64>{2, 2, 2}));

    gateway->answers.push_back([] { return snapshot(3, "Bea"); });
    EXPECT_TRUE(testing::waitForTask(controller.save(snapshot(2, "Bea").draft)));
    // The new state takes the gateway's answer, revision 3, and its last member is null again
    // after the three failures.
    EXPECT_EQ(controller.state(), (SelfProfileState{SelfProfilePhase::ready, snapshot(3, "Bea"), nullptr}));
}

TEST_F(SelfProfileController, AnInvalidDraftCostsNoCall)
{
    UserSelfProfileController& controller = loaded(snapshot(2));
    UserSelfProfileDraft invalid;
    // An explicit policy with no language is the one thing wrong here. The phase stays `ready`, so
    // a draft refused locally does not count as a failed save.
    invalid.languagePolicy = SelfLanguagePolicy::explicit_;
    EXPECT_FALSE(testing::waitForTask(controller.save(invalid)));
    EXPECT_TRUE(gateway->sentDrafts.empty());
    EXPECT_EQ(controller.state().phase, SelfProfilePhase::ready);
}

} // namespace
} // namespace tolvane
