#include "voice_lan_fixtures.h"

#include "features/voice_production/data/lan/grpc_voice_lan_gateway.h"

#include "core/services/common_public_failure.h"
#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_voice_production/fake_voice_production_agent.h"

#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using namespace test_lan;
using tolvane::testing::waitForTask;
using test::UnaryReply;

// The FormatError text a task failed with; "" for success, "public" for a common public failure.
template <class T>
QString failureText(QCoro::Task<T> task)
{
    try {
        waitForTask(std::move(task));
    } catch (const FormatError& e) {
        return e.message();
    } catch (const CommonPublicFailure&) {
        return QStringLiteral("public");
    } catch (...) {
        return QStringLiteral("other");
    }
    return QString();
}

class VoiceLanGatewayTest : public ::testing::Test {
protected:
    void pushGrantPage(std::vector<fvp::VoiceLANGrant> grants, const std::string& next)
    {
        fvp::ListVoiceLANGrantsResponse page;
        for (auto& g : grants) {
            *page.add_grants() = g;
        }
        page.set_next_page_token(next);
        agent.synthesis.ListVoiceLANGrantsReplies.push(UnaryReply<fvp::ListVoiceLANGrantsResponse>::success(page));
    }

    test::FakeVoiceProductionAgent agent;
    GrpcVoiceLanGateway gateway{agent.channels};
};

TEST_F(VoiceLanGatewayTest, AConsentListFailsWholeOnAnyForeignOrRepeatedRequest)
{
    const struct {
        const char* name;
        std::vector<fvp::VoiceLANConsent> consents;
        std::optional<int> code;
        const char* failure;
    } cases[] = {
        {"two of one project", {consent("a"), consent("b")}, std::nullopt, ""},
        {"a repeated id", {consent("a"), consent("a")}, std::nullopt, "Invalid voice LAN scope"},
        {"another project", {consent("a"), consent("b", "p2")}, std::nullopt, "Invalid voice LAN scope"},
        {"success code is a failure here", {}, brivanta::client::common::ERROR_CODE_SUCCESS, "public"},
    };
    for (const auto& c : cases) {
        fvp::ListVoiceLANConsentsResponse reply;
        for (const auto& m : c.consents) {
            *reply.add_consents() = m;
        }
        if (c.code) {
            reply.mutable_error()->set_code(static_cast<brivanta::client::common::ErrorCode>(*c.code));
        }
        agent.synthesis.ListVoiceLANConsentsReplies.push(UnaryReply<fvp::ListVoiceLANConsentsResponse>::success(reply));
        EXPECT_EQ(failureText(gateway.list(kScope, QStringLiteral("p1"))), QString::fromUtf8(c.failure)) << c.name;
    }
    const auto sent = *agent.synthesis.ListVoiceLANConsentsRequests.last();
    EXPECT_EQ(sent.project_id(), "p1");
    EXPECT_TRUE(sent.task_id().empty());
    EXPECT_EQ(sent.scope().profile_generation(), 3u);
}

TEST_F(VoiceLanGatewayTest, GrantPagesFollowTokensAndStopOnRepeatsAndBounds)
{
    pushGrantPage({grant("g1")}, "t1");
    pushGrantPage({grant("g2")}, "");
    auto read = gateway.grants(kScope);
    EXPECT_EQ(waitForTask(std::move(read)).size(), 2u);
    const auto requests = agent.synthesis.ListVoiceLANGrantsRequests.all();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].page_token(), "t1");
    EXPECT_EQ(requests[0].page_size(), 100);
    EXPECT_FALSE(requests[0].include_revoked());

    pushGrantPage({grant("g1")}, "t1");
    pushGrantPage({grant("g1")}, "");
    EXPECT_EQ(failureText(gateway.grants(kScope)), QStringLiteral("局域网授权范围或身份无效"));
    pushGrantPage({grant("g1", fvp::VOICE_LAN_GRANT_STATE_REVOKED)}, "");
    EXPECT_EQ(failureText(gateway.grants(kScope)), QStringLiteral("局域网授权范围或身份无效"));
    pushGrantPage({}, "t1");
    pushGrantPage({}, "t1");
    EXPECT_EQ(failureText(gateway.grants(kScope)), QStringLiteral("局域网授权分页无效"));

    // 100 distinct tokens are read; the 101st page naming yet another is refused.
    for (int page = 0; page <= 100; ++page) {
        pushGrantPage({}, "t" + std::to_string(page));
    }
    EXPECT_EQ(failureText(gateway.grants(kScope)), QStringLiteral("局域网授权分页无效"));
}

TEST_F(VoiceLanGatewayTest, DecisionAndRevocationAnswersMustConfirm)
{
    fvp::DecideVoiceLANConsentResponse decided;
    *decided.mutable_consent() = consent("a");
    decided.mutable_consent()->set_task_id("task-other");
    agent.synthesis.DecideVoiceLANConsentReplies.push(UnaryReply<fvp::DecideVoiceLANConsentResponse>::success(decided));
    EXPECT_EQ(failureText(gateway.decide(kScope, {consent("a")}, fvp::VOICE_LAN_CONSENT_DECISION_KEEP_LOCAL)),
        QStringLiteral("Invalid voice LAN decision"));
    const auto sent = *agent.synthesis.DecideVoiceLANConsentRequests.last();
    EXPECT_EQ(sent.expected_revision(), 2u);
    EXPECT_EQ(sent.decision(), fvp::VOICE_LAN_CONSENT_DECISION_KEEP_LOCAL);

    fvp::RevokeVoiceLANGrantResponse same;
    *same.mutable_grant() = grant("g1", fvp::VOICE_LAN_GRANT_STATE_REVOKED);   // revision not raised
    agent.synthesis.RevokeVoiceLANGrantReplies.push(UnaryReply<fvp::RevokeVoiceLANGrantResponse>::success(same));
    EXPECT_EQ(failureText(gateway.revoke(kScope, {grant("g1")})), QStringLiteral("局域网授权撤销未确认"));
    same.mutable_grant()->set_revision(6);
    agent.synthesis.RevokeVoiceLANGrantReplies.push(UnaryReply<fvp::RevokeVoiceLANGrantResponse>::success(same));
    EXPECT_EQ(failureText(gateway.revoke(kScope, {grant("g1")})), QString());
}

} // namespace
} // namespace tolvane::voice_production
