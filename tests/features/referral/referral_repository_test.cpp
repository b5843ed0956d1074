/*
 * Checks what ReferralGrpcRepository makes of the agent's replies: a value, a ReferralFailure with
 * the server's message, or a FormatError for an answer that lacks something or makes no sense. For
 * a bind the failure's `binding` flag matters most, because it separates an outcome still unknown
 * from a definite refusal. Each test queues replies on the fake agent, awaits the repository's
 * task and looks at the result, and in places at the request that arrived.
 */
#include "features/referral/data/referral_grpc_repository.h"
#include "features/referral/domain/referral_failure.h"

#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_spaces/fake_spaces_agent.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace rf = brivanta::server::referral;
using test::UnaryReply;

// Holds what the repository requires of a record; there is no masked name, so that one may be
// missing. The malformed cases start from here and spoil the state alone.
rf::ReferralRecord validRecord(const char* id, rf::ReferralRewardState state = rf::REFERRAL_REWARD_STATE_PENDING)
{
    rf::ReferralRecord record;
    record.set_binding_id(id);
    record.mutable_bound_at()->set_seconds(1'766'000'000);
    record.set_state(state);
    return record;
}

// The flags are independent, so a reply can also contradict itself, such as a success without its
// record.
rf::BindReferralResponse bindReply(bool success, bool unknown, bool withRecord, const char* message = "")
{
    rf::BindReferralResponse reply;
    reply.set_success(success);
    reply.set_completion_unknown(unknown);
    reply.set_message(message);
    if (withRecord) {
        *reply.mutable_record() = validRecord("b-1");
    }
    return reply;
}

class ReferralRepositoryTest : public ::testing::Test {
protected:
    // The repository is built from this agent's channels, so the agent has to be declared first.
    test::FakeSpacesAgent agent;
    ReferralGrpcRepository repository{agent.channels};
};

// Among the failures, only the plain refusal has `binding` false. In the others the code may have
// been bound, so calling them refused could mislead the user; the controller looks such a bind up
// instead.
TEST_F(ReferralRepositoryTest, ABindIsRefusedOnlyByTheNodeAgentsOwnAnswer)
{
    // The server says it accepted the bind but sends a record that cannot be used. The bind may
    // well stand, so this counts as an unknown outcome and not as a format failure.
    rf::BindReferralResponse badRecord = bindReply(true, false, true);
    badRecord.mutable_record()->set_state(rf::REFERRAL_REWARD_STATE_UNSPECIFIED);
    const struct {
        const char* name;
        UnaryReply<rf::BindReferralResponse> answer;
        bool fails;
        bool binding;
        const char* message;
    } cases[] = {
        {"accepted", UnaryReply<rf::BindReferralResponse>::success(bindReply(true, false, true)), false, false, ""},
        {"refused", UnaryReply<rf::BindReferralResponse>::success(bindReply(false, false, false, "已绑定")), true,
            false, "已绑定"},
        {"refused, outcome unknown",
            UnaryReply<rf::BindReferralResponse>::success(bindReply(false, true, false, "稍后再试")), true, true,
            "稍后再试"},
        {"accepted without a record", UnaryReply<rf::BindReferralResponse>::success(bindReply(true, false, false)),
            true, true, ""},
        {"accepted with a malformed record", UnaryReply<rf::BindReferralResponse>::success(badRecord), true, true, ""},
        {"connection dropped",
            UnaryReply<rf::BindReferralResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")), true,
            true, ""},
        {"deadline", UnaryReply<rf::BindReferralResponse>::failure(
            grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "slow")), true, true, ""},
    };
    for (const auto& c : cases) {
        agent.referral.BindReplies.push(c.answer);
        // Stays empty when the bind returns normally. An exception of another type is not caught
        // here and fails the test.
        std::optional<ReferralFailure> failure;
        try {
            testing::waitForTask(repository.bind(QStringLiteral("K7M2P9QX")));
        } catch (const ReferralFailure& failed) {
            failure = failed;
        }
        ASSERT_EQ(failure.has_value(), c.fails) << c.name;
        if (failure) {
            EXPECT_EQ(failure->binding, c.binding) << c.name;
            // A message is expected just where the server's reply carried one; the texts "gone"
            // and "slow" of the transport errors are not passed on.
            EXPECT_EQ(failure->message, QString::fromUtf8(c.message)) << c.name;
        }
    }
    // Takes the connection away from the repository after it was built.
    agent.channels.channel.reset();
    try {
        testing::waitForTask(repository.bind(QStringLiteral("K7M2P9QX")));
        ADD_FAILURE() << "a bind without a connection succeeded";
    } catch (const ReferralFailure& failed) {
        // Even without a connection the failure is marked as an unknown outcome, like a dropped
        // one.
        EXPECT_TRUE(failed.binding);
    }
}

TEST_F(ReferralRepositoryTest, MalformedAnswersFailWithTheirFormatMessage)
{
    // The first record is sound and the second is not: the whole page fails, and the bad entry is
    // not silently left out.
    rf::ListReferralHistoryResponse history;
    history.set_success(true);
    *history.add_records() = validRecord("a", rf::REFERRAL_REWARD_STATE_REWARDED);
    *history.add_records() = validRecord("b", rf::REFERRAL_REWARD_STATE_UNSPECIFIED);
    agent.referral.ListHistoryReplies.push(UnaryReply<rf::ListReferralHistoryResponse>::success(history));
    // The reset time is there but the server's present time is not, and without it the time
    // remaining cannot be worked out.
    rf::GetReferralOverviewResponse overview;
    overview.set_success(true);
    overview.mutable_resets_at()->set_seconds(1'766'000'000);
    agent.referral.GetOverviewReplies.push(UnaryReply<rf::GetReferralOverviewResponse>::success(overview));
    // A success that lacks the very record that was asked for.
    rf::GetReferralRecordResponse noRecord;
    noRecord.set_success(true);
    agent.referral.GetRecordReplies.push(UnaryReply<rf::GetReferralRecordResponse>::success(noRecord));

    // Generic because the three tasks have different result types. A task that succeeds gives the
    // closing text, so the comparison fails with a readable message; exceptions other than
    // FormatError pass through.
    const auto messageOf = [](auto task) -> QString {
        try {
            testing::waitForTask(std::move(task));
        } catch (const FormatError& failure) {
            return QString::fromUtf8(failure.what());
        }
        return QStringLiteral("no format failure");
    };
    EXPECT_EQ(messageOf(repository.history(QStringLiteral("next"))), QStringLiteral("Unknown referral state"));
    EXPECT_EQ(messageOf(repository.overview()), QStringLiteral("Missing referral server clock"));
    EXPECT_EQ(messageOf(repository.record(QStringLiteral("a"))), QStringLiteral("Incomplete referral record"));

    // The request is recorded although its answer was refused; it asks for twenty entries and
    // passes the token on unchanged.
    const auto request = agent.referral.ListHistoryRequests.all().front();
    EXPECT_EQ(request.page_size(), 20);
    EXPECT_EQ(request.page_token(), "next");
}

TEST_F(ReferralRepositoryTest, ARefusalCarriesTheServersMessageAndTheOverviewCountsDownOnTheServersClock)
{
    rf::PreviewReferralResponse refused;
    refused.set_message("邀请码无效");
    agent.referral.PreviewReplies.push(UnaryReply<rf::PreviewReferralResponse>::success(refused));
    try {
        // The spaces and the lower case are deliberate: the repository must hand the code on
        // exactly as it got it, as the recorded request shows below.
        testing::waitForTask(repository.preview(QStringLiteral(" k7m2 ")));
        ADD_FAILURE() << "a refused preview succeeded";
    } catch (const ReferralFailure& failure) {
        EXPECT_EQ(failure.message, QStringLiteral("邀请码无效"));
        // A preview changes nothing on the server, so its refusal leaves no outcome open.
        EXPECT_FALSE(failure.binding);
    }
    EXPECT_EQ(agent.referral.PreviewRequests.all().front().code(), " k7m2 ");

    rf::GetReferralOverviewResponse reply;
    reply.set_success(true);
    reply.set_share_url("https://tolvane.test/r/K7M2P9QX");
    // The two stamps are 600 seconds apart, ten minutes on the server's clock, whatever the
    // device's clock says.
    reply.mutable_server_now()->set_seconds(1'000'000);
    reply.mutable_resets_at()->set_seconds(1'000'600);
    // Nine billion does not fit into 32 bits, so a narrower type anywhere on the way would change
    // the number.
    reply.set_total_rewarded_credits(9'000'000'000LL);
    agent.referral.GetOverviewReplies.push(UnaryReply<rf::GetReferralOverviewResponse>::success(reply));
    const ReferralOverview overview = testing::waitForTask(repository.overview());
    using std::chrono::minutes;
    // Ten minutes less the four elapsed leaves six; after eleven the result stops at zero and does
    // not turn negative.
    EXPECT_EQ(overview.remainingUntilReset(minutes(4)), minutes(6));
    EXPECT_EQ(overview.remainingUntilReset(minutes(11)), minutes(0));
    EXPECT_EQ(overview.totalRewardedCredits, 9'000'000'000LL);
    // The reply sets neither a bound time nor a bound code, and the missing time must read as
    // none, not as the start of the epoch.
    EXPECT_FALSE(overview.boundAt);
    EXPECT_FALSE(overview.hasBound());
}

}  // namespace
}  // namespace tolvane
