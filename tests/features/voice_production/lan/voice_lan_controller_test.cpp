#include "voice_lan_fixtures.h"
#include "voice_lan_scripted_gateway.h"

#include "features/voice_production/state/lan/voice_lan_controller.h"

#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"
#include "fake_clock/fake_clock.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <deque>

namespace tolvane::voice_production {
namespace {

using namespace test_lan;
using tolvane::testing::waitForTask;

class VoiceLanControllerTest : public ::testing::Test {
protected:
    std::unique_ptr<VoiceLanController> make(QString projectId, bool connected = true)
    {
        return std::make_unique<VoiceLanController>(gateway, kScope, connected, std::move(projectId), [] { return kNowMs; });
    }
    void settle() { QCoreApplication::processEvents(); }

    FakeClock fake;
    ScopedClock use{fake};
    std::shared_ptr<ScriptedLanGateway> gateway = std::make_shared<ScriptedLanGateway>();
};

TEST_F(VoiceLanControllerTest, RereadsEveryTwoSecondsOnlyWhileWatched)
{
    gateway->entries = {VoiceLanEntry{consent("a")}};
    auto lan = make(QStringLiteral("p1"));
    EXPECT_EQ(lan->state().phase, VoiceLanPhase::loading);
    EXPECT_EQ(gateway->listCalls, 0);   // nothing is read before a view watches
    lan->watch();
    settle();
    EXPECT_EQ(lan->state().phase, VoiceLanPhase::ready);
    EXPECT_EQ(lan->state().entries.size(), 1u);
    EXPECT_EQ(gateway->listCalls, 1);
    fake.advance(1999);
    EXPECT_EQ(gateway->listCalls, 1);
    fake.advance(1);
    settle();
    EXPECT_EQ(gateway->listCalls, 2);
    EXPECT_EQ(gateway->grantCalls, 2);
    lan->unwatch();
    fake.advance(10'000);
    settle();
    EXPECT_EQ(gateway->listCalls, 2);
}

TEST_F(VoiceLanControllerTest, WithoutAProjectOnlyGrantsAreReadAndWithoutConnectionNothing)
{
    gateway->grantList = {VoiceLanGrant{grant("g1")}};
    auto grantsOnly = make(QString());
    grantsOnly->watch();
    settle();
    EXPECT_EQ(gateway->listCalls, 0);
    EXPECT_EQ(grantsOnly->state().grants.size(), 1u);
    EXPECT_EQ(grantsOnly->state().entriesLoad, VoiceLanLoad::ready);

    auto offline = make(QStringLiteral("p1"), false);
    offline->watch();
    settle();
    EXPECT_EQ(offline->state().phase, VoiceLanPhase::unavailable);
    EXPECT_EQ(gateway->listCalls, 0);
}

TEST_F(VoiceLanControllerTest, DecisionsNeedAPendingApprovableRequestAndAConfirmingAnswer)
{
    auto notFree = consent("nf");
    notFree.set_free_local_compute(false);
    gateway->entries = {VoiceLanEntry{consent("a")}, VoiceLanEntry{notFree}};
    auto lan = make(QStringLiteral("p1"));
    lan->watch();
    settle();

    // Not approvable: no call; keeping it local is still allowed.
    EXPECT_FALSE(waitForTask(lan->decide(VoiceLanEntry{notFree}, fvp::VOICE_LAN_CONSENT_DECISION_APPROVE)));
    EXPECT_EQ(gateway->decideCalls, 0);
    EXPECT_FALSE(waitForTask(lan->decide(VoiceLanEntry{consent("unknown")}, fvp::VOICE_LAN_CONSENT_DECISION_KEEP_LOCAL)));
    EXPECT_EQ(gateway->decideCalls, 0);

    // An always-approval answered as approved once is not confirmed.
    auto once = consent("a");
    once.set_state(fvp::VOICE_LAN_CONSENT_STATE_APPROVED);
    once.set_approval_source(fvp::VOICE_LAN_APPROVAL_SOURCE_MANUAL_ONCE);
    gateway->decisions.push_back(once);
    EXPECT_FALSE(waitForTask(lan->decide(VoiceLanEntry{consent("a")}, fvp::VOICE_LAN_CONSENT_DECISION_APPROVE_ALWAYS)));
    settle();
    EXPECT_EQ(lan->state().phase, VoiceLanPhase::ready);   // failed, then read again at once
    EXPECT_EQ(gateway->decideCalls, 1);

    auto always = once;
    always.set_approval_source(fvp::VOICE_LAN_APPROVAL_SOURCE_MANUAL_ALWAYS);
    always.set_grant_id("g9");
    always.set_grant_revision(1);
    gateway->decisions.push_back(always);
    gateway->entries = {VoiceLanEntry{notFree}};   // what the re-read after the decision sees
    EXPECT_TRUE(waitForTask(lan->decide(VoiceLanEntry{consent("a")}, fvp::VOICE_LAN_CONSENT_DECISION_APPROVE_ALWAYS)));
    settle();
    ASSERT_EQ(lan->state().entries.size(), 1u);
    EXPECT_EQ(lan->state().entries[0].consent.consent_id(), "nf");

    auto local = notFree;
    local.set_state(fvp::VOICE_LAN_CONSENT_STATE_KEEP_LOCAL);
    gateway->decisions.push_back(local);
    EXPECT_TRUE(waitForTask(lan->decide(VoiceLanEntry{notFree}, fvp::VOICE_LAN_CONSENT_DECISION_KEEP_LOCAL)));
}

TEST_F(VoiceLanControllerTest, ARevocationMustRaiseTheRevision)
{
    gateway->grantList = {VoiceLanGrant{grant("g1")}};
    auto lan = make(QString());
    lan->watch();
    settle();
    gateway->revocations.push_back(grant("g1", fvp::VOICE_LAN_GRANT_STATE_REVOKED));
    EXPECT_FALSE(waitForTask(lan->revoke(VoiceLanGrant{grant("g1")})));
    settle();
    auto raised = grant("g1", fvp::VOICE_LAN_GRANT_STATE_REVOKED);
    raised.set_revision(6);
    gateway->revocations.push_back(raised);
    gateway->grantList.clear();
    EXPECT_TRUE(waitForTask(lan->revoke(VoiceLanGrant{grant("g1")})));
    settle();
    EXPECT_TRUE(lan->state().grants.empty());
}

} // namespace
} // namespace tolvane::voice_production
