// The search behaviour gateway and the click reporter against the fake node agent: every rule of
// a settings answer, the draft and click reference checks before sending, and click answers.

#include "tests/features/search/search_agent.h"
#include "tests/features/search/data/failure_text.h"

#include "features/search/data/search_behavior_grpc_gateway.h"
#include "features/search/state/search_click_reporter.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <functional>

namespace tolvane {
namespace {

using testing::waitForTask;

// Must agree with the authority in settingsReply(): the same profile id and generation 4.
// Otherwise the unchanged reply would be refused as well.
const ProfileIdentityScope kScope{QStringLiteral("profile-1"), 4};

// A reply that passes each check, so that a test can break one rule at a time and know what caused
// the refusal. The digest has to be exactly 32 bytes long; its content does not matter here.
sbp::SearchBehaviorSettingsResponse settingsReply()
{
    sbp::SearchBehaviorSettingsResponse reply;
    reply.set_success(true);
    auto* settings = reply.mutable_settings();
    settings->mutable_authority()->set_profile_id("profile-1");
    settings->mutable_authority()->set_generation(4);
    settings->set_collection_enabled(true);
    settings->set_personalization_enabled(true);
    settings->set_retention_days(30);
    settings->set_revision(2);
    settings->set_digest_sha256(std::string(32, 'x'));
    settings->mutable_updated_at()->set_seconds(1);
    return reply;
}

using test::failureOf;

TEST(SearchBehaviorMapping, EveryRuleOfASettingsAnswer)
{
    using Edit = std::function<void(sbp::SearchBehaviorSettingsResponse&)>;
    // A reply that reports no success or has no settings counts as incomplete. Settings that are
    // there but break a rule count as a violation. The digests of 31 and 33 bytes lie on either
    // side of the required 32, and 366 days is one more than the limit. Switching off collection
    // fails because personalization is still on in the reply.
    const std::pair<Edit, const char*> cases[] = {
        {[](auto& r) { r.set_success(false); }, kBehaviorIncomplete},
        {[](auto& r) { r.clear_settings(); }, kBehaviorIncomplete},
        {[](auto& r) { r.mutable_settings()->mutable_authority()->set_generation(5); }, kBehaviorViolation},
        {[](auto& r) { r.mutable_settings()->mutable_authority()->set_profile_id("other"); }, kBehaviorViolation},
        {[](auto& r) { r.mutable_settings()->set_digest_sha256(std::string(31, 'x')); }, kBehaviorViolation},
        {[](auto& r) { r.mutable_settings()->set_digest_sha256(std::string(33, 'x')); }, kBehaviorViolation},
        {[](auto& r) { r.mutable_settings()->set_revision(0); }, kBehaviorViolation},
        {[](auto& r) { r.mutable_settings()->clear_updated_at(); }, kBehaviorViolation},
        {[](auto& r) { r.mutable_settings()->set_retention_days(366); }, kBehaviorViolation},
        {[](auto& r) { r.mutable_settings()->set_collection_enabled(false); }, kBehaviorViolation},
    };
    for (const auto& [edit, text] : cases) {
        // A fresh reply for each case keeps one edit from carrying over into the next.
        auto reply = settingsReply();
        edit(reply);
        EXPECT_EQ(failureOf([&] { mapSearchBehaviorResponse(reply, kScope); }), text);
    }
    const SearchBehaviorSnapshot snapshot = mapSearchBehaviorResponse(settingsReply(), kScope);
    EXPECT_EQ(snapshot.revision, 2);
    EXPECT_EQ(snapshot.draft, (SearchBehaviorDraft{true, true, 30}));
    // Retention runs from 1 to 365 days, so 0 and 366 fail and both ends pass. Personalization
    // needs collection, but both may be off together.
    for (const auto& [draft, valid] : {std::pair{SearchBehaviorDraft{true, false, 0}, false},
             std::pair{SearchBehaviorDraft{true, false, 366}, false}, std::pair{SearchBehaviorDraft{false, true, 30}, false},
             std::pair{SearchBehaviorDraft{false, false, 1}, true}, std::pair{SearchBehaviorDraft{true, true, 365}, true}})
        EXPECT_EQ(isValidDraft(draft), valid) << draft.retentionDays;
}

class SearchBehaviorGatewayTest : public ::testing::Test {
protected:
    // The gateway gets the holder and not the channel itself, so a test can take the channel away
    // later and the gateway notices. The holder is declared before the gateway and so outlives the
    // fixture's hold on it.
    SearchBehaviorGatewayTest() { channels.channel = agent.channel(); }

    test::SearchAgent agent;
    test::SwappableChannel channels;
    std::shared_ptr<SearchBehaviorGrpcGateway> gateway = std::make_shared<SearchBehaviorGrpcGateway>(channels);
};

TEST_F(SearchBehaviorGatewayTest, SettingsAndClearGoOutForTheAskedProfile)
{
    agent.behavior.getSettings.pushSuccess(settingsReply());
    EXPECT_EQ(waitForTask(gateway->get(kScope)).revision, 2);
    EXPECT_EQ(agent.behavior.getSettings.requests().at(0).expected_profile_generation(), 4u);

    // This draft has personalization without collection. It is refused before a request goes out,
    // which the empty request list confirms.
    EXPECT_THROW(waitForTask(gateway->update(kScope, {false, true, 30}, 2, "r1")), SearchBehaviorArgumentError);
    EXPECT_TRUE(agent.behavior.updateSettings.requests().empty());
    agent.behavior.updateSettings.pushSuccess(settingsReply());
    waitForTask(gateway->update(kScope, {true, false, 7}, 2, "r2"));
    const auto update = agent.behavior.updateSettings.requests().at(0);
    // The revision given by the caller goes out as the expected one, next to the caller's own
    // request id.
    EXPECT_EQ(update.expected_revision(), 2u);
    EXPECT_EQ(update.retention_days(), 7u);
    EXPECT_EQ(update.request_id(), "r2");

    // The call itself succeeds but the message is left at its defaults, and clear() treats that as
    // a failure instead of taking any reply for a success.
    agent.behavior.clear.pushSuccess(sbp::ClearSearchBehaviorResponse());
    EXPECT_EQ(failureOf([&] { waitForTask(gateway->clear(kScope, "r3")); }), kBehaviorClearFailed);
    // With the channel gone the next call ends in a readable error.
    channels.channel.reset();
    EXPECT_EQ(failureOf([&] { waitForTask(gateway->get(kScope)); }), "NodeAgentConnector 未初始化，请先调用 initialize()");
}

TEST_F(SearchBehaviorGatewayTest, ClicksAreReportedOnlyForTheirProfileAndCheckedOnReturn)
{
    std::optional<ProfileIdentityScope> current = kScope;
    // The reporter asks for the current profile through this callback. The variable is captured by
    // reference, so assigning to it below switches the profile without building a new reporter.
    SearchClickReporterImpl reporter([&current] { return current; },
        [this](QString impression, QString request, ProfileIdentityScope scope) {
            return gateway->recordClick(std::move(impression), std::move(request), std::move(scope));
        });
    sbp::RecordSearchBehaviorResponse acknowledged;
    acknowledged.set_success(true);
    acknowledged.set_kind(sbp::SEARCH_BEHAVIOR_EVENT_KIND_CLICK);
    acknowledged.set_event_id("e1");
    // Both copies differ from the good acknowledgement in one field, the kind or the event id, so
    // each refusal has one cause.
    auto impression = acknowledged;
    impression.set_kind(sbp::SEARCH_BEHAVIOR_EVENT_KIND_IMPRESSION);
    auto blankEvent = acknowledged;
    blankEvent.set_event_id("  ");

    // A leading blank, an empty reference and a scope that is no longer the current profile each
    // give false without an exception.
    EXPECT_FALSE(waitForTask(reporter.record(kScope, " imp-1")));
    EXPECT_FALSE(waitForTask(reporter.record(kScope, "")));
    current = ProfileIdentityScope{QStringLiteral("profile-2"), 1};
    EXPECT_FALSE(waitForTask(reporter.record(kScope, "imp-1")));
    EXPECT_TRUE(agent.behavior.recordClick.requests().empty()) << "nothing sent for those";

    current = kScope;
    // The answers are used in the order they are pushed, so the three calls below meet the wrong
    // kind, the blank event id and then the good one. The request is sent each time; it is the
    // answer that decides.
    agent.behavior.recordClick.pushSuccess(impression);
    agent.behavior.recordClick.pushSuccess(blankEvent);
    agent.behavior.recordClick.pushSuccess(acknowledged);
    EXPECT_FALSE(waitForTask(reporter.record(kScope, "imp-1")));
    EXPECT_FALSE(waitForTask(reporter.record(kScope, "imp-1")));
    EXPECT_TRUE(waitForTask(reporter.record(kScope, "imp-1")));
    const auto requests = agent.behavior.recordClick.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(requests[0].request_id(), requests[1].request_id()) << "a new request id every time";
    // The id must parse as a UUID of the random kind; a text that is no UUID would not have this
    // version.
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(requests[2].request_id())).version(), QUuid::Random);
    EXPECT_EQ(requests[2].expected_profile_generation(), 4u);
    // The impression and the request id are fine here. The blank profile id alone gets the click
    // reference refused.
    EXPECT_EQ(failureOf([] { buildRecordSearchClickRequest("imp", "r", {QStringLiteral(" "), 1}); }), kInvalidClickReference);
}

} // namespace
} // namespace tolvane
