// The request the app sends, the strict reading of answers, and the gateway over the fake node
// agent: valid, malformed and late offers, failures and cancellation.

#include "features/promotion/data/node/node_promotion_gateway.h"
#include "features/promotion/data/node/promotion_mapping.h"

#include "tests/features/knowledge/knowledge_agent.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/fake_promotion/fake_ad_service.h"
#include "testing/fake_promotion/sample_offers.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace ad = brivanta::facade::ad;
namespace adv1 = brivanta::server::ad::v1;

// Follows a promotion from the request built for a page, through the mapping of a response to an
// offer, to the gateway that makes the call to a fake ad service. The mapping gets its time as an
// argument and is tested at this fixed instant, while the gateway tests date their offers from the
// system clock. A malformed offer and a failed call both show nothing, but only the second is
// reported as failed. Results reach the caller through a callback, so the gateway tests pump the
// event loop until it has run.
constexpr qint64 kNow = 1'800'000'000;

QDateTime instant(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC); }

TEST(PromotionRequest, SendsContextOnlyForEachPage)
{
    const ad::SelectAdsRequest search = promotionRequest(QStringLiteral("zh-CN"), PromotionPage::search);
    EXPECT_TRUE(search.enabled());
    EXPECT_EQ(search.locale(), "zh-CN");
    EXPECT_EQ(search.personalization_mode(), ad::PERSONALIZATION_MODE_CONTEXTUAL);
    // One item is asked for, although the mapping accepts a response with up to six.
    EXPECT_EQ(search.max_items(), 1u);
    EXPECT_EQ(search.region_resolution_mode(), ad::REGION_RESOLUTION_MODE_SERVER_OBSERVED);
    EXPECT_EQ(search.page_context(), ad::AD_PAGE_CONTEXT_SEARCH);
    EXPECT_EQ(search.placement(), ad::AD_PLACEMENT_SEARCH_RESULT_BAND);
    // Nothing about the content of the page goes along: keywords and classifications stay empty
    // even for a search.
    EXPECT_EQ(search.keywords_size(), 0);
    EXPECT_EQ(search.classifications_size(), 0);

    // The page decides both the context and the placement, so a new page needs a value for each.
    const ad::SelectAdsRequest pdf = promotionRequest(QStringLiteral("en-US"), PromotionPage::pdf);
    EXPECT_EQ(pdf.page_context(), ad::AD_PAGE_CONTEXT_PDF_TOOLS);
    EXPECT_EQ(pdf.placement(), ad::AD_PLACEMENT_TOOL_PAGE_BAND);
}

TEST(MapSearchPromotion, AcceptsOnlyAWholeFilledDomesticOffer)
{
    // The sample offer is dated from the given second and expires 600 seconds later, which the
    // expired case below relies on.
    const ad::SelectAdsResponse valid = test::validOffer(kNow);
    const std::optional<SearchPromotion> mapped = mapSearchPromotion(valid, instant(kNow));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->title, QStringLiteral("便携文档扫描仪 A4 高速双面"));
    EXPECT_EQ(mapped->price, QStringLiteral("CNY 499.00"));
    EXPECT_EQ(mapped->expiresAt, instant(kNow + 600));

    using Damage = std::function<void(ad::SelectAdsResponse&)>;
    // Each entry spoils one thing in an otherwise valid response, so its name tells which rule
    // failed. Calling mutable_error is enough to make the error record present, even with no code
    // set. 253402300800 is the first second of the year 10000, just past what a protobuf timestamp
    // may hold, and negative nanos are outside its range as well.
    const std::vector<std::pair<const char*, Damage>> damages = {
        {"error record", [](auto& r) { r.mutable_error(); }},
        {"no fill", [](auto& r) { r.set_outcome(ad::AD_OUTCOME_NO_FILL); }},
        {"no selection", [](auto& r) { r.clear_selection(); }},
        {"selection no fill", [](auto& r) { r.mutable_selection()->set_status(adv1::AD_SELECTION_STATUS_NO_FILL); }},
        {"other source", [](auto& r) { r.mutable_selection()->set_source(adv1::AD_SOURCE_AWS_AD_RESERVED); }},
        {"country lower case", [](auto& r) { r.mutable_selection()->set_resolved_country_code("cn"); }},
        {"no items", [](auto& r) { r.mutable_selection()->clear_items(); }},
        {"seven items", [](auto& r) {
             // Six copies on top of the original make seven. Growing a repeated message field does
             // not move its elements, so the reference to the first item stays valid while it is
             // copied.
             for (int i = 0; i < 6; ++i)
                 *r.mutable_selection()->add_items() = r.selection().items(0);
         }},
        {"no generation", [](auto& r) { r.mutable_selection()->clear_generated_at(); }},
        {"zero expiry", [](auto& r) { r.mutable_selection()->mutable_display_expires_at()->set_seconds(0); }},
        {"expiry past 9999", [](auto& r) { r.mutable_selection()->mutable_display_expires_at()->set_seconds(253'402'300'800); }},
        {"bad nanos", [](auto& r) { r.mutable_selection()->mutable_generated_at()->set_nanos(-1); }},
        {"no product", [](auto& r) { r.mutable_selection()->mutable_items(0)->clear_product(); }},
        {"product source differs", [](auto& r) {
             // The selection keeps its valid source; the product must name the same one.
             r.mutable_selection()->mutable_items(0)->mutable_product()->set_source(adv1::AD_SOURCE_UNSPECIFIED);
         }},
        {"no price", [](auto& r) { r.mutable_selection()->mutable_items(0)->mutable_product()->clear_price(); }},
        {"negative price", [](auto& r) {
             // A bad price refuses the whole offer; it is not shown without a price.
             r.mutable_selection()->mutable_items(0)->mutable_product()->mutable_price()->set_minor_units(-5);
         }},
        {"http link", [](auto& r) {
             // The host is an ordinary name, so it is the scheme that gets this link refused.
             r.mutable_selection()->mutable_items(0)->mutable_product()->set_destination_url("http://shop.example.cn/1");
         }},
        {"expired", [](auto& r) { r.mutable_selection()->mutable_display_expires_at()->set_seconds(kNow); }},
    };
    for (const auto& [name, damage] : damages) {
        // A fresh copy for each entry keeps the damage from adding up.
        ad::SelectAdsResponse response = valid;
        damage(response);
        EXPECT_FALSE(mapSearchPromotion(response, instant(kNow))) << name;
    }

    ad::SelectAdsResponse six = valid;
    // Five copies and the original make six, the largest number that passes.
    for (int i = 0; i < 5; ++i)
        *six.mutable_selection()->add_items() = six.selection().items(0);
    EXPECT_TRUE(mapSearchPromotion(six, instant(kNow)));
}

class NodePromotionGatewayTest : public ::testing::Test {
protected:
    NodePromotionGatewayTest()
    {
        // gRPC takes services only before a server is built, so the ad service is registered
        // before the start. The channel comes last, when there is a server to connect to.
        agent.addService(&ads);
        agent.start();
        channels.channel = test::channelTo(agent);
    }

    // The body runs before the members are destroyed, so a handler still held at the gate by a
    // test that stopped early can finish before the server goes down.
    ~NodePromotionGatewayTest() override { gate->open(); }

    std::optional<PromotionResult> select()
    {
        // Shared with the callback, because an answer may still arrive after the pump has given up
        // and this function has returned; a reference to a local would then dangle. An empty
        // result means that no answer came, which is not the same as a failed one.
        auto result = std::make_shared<std::optional<PromotionResult>>();
        auto call = gateway.select(QStringLiteral("zh-CN"), PromotionPage::search,
            [result](PromotionResult r) { *result = std::move(r); });
        EXPECT_TRUE(test::pumpUntil([&] { return result->has_value(); }));
        return *result;
    }

    // The order matters: the agent holds a pointer to the ad service and the gateway is built on
    // the channels, so each is declared after what it uses and destroyed before it.
    test::FakeAdService ads;
    test::FakeNodeAgentServer agent;
    test::SwappableChannel channels;
    NodePromotionGateway gateway{channels};
    std::shared_ptr<test::ReplyGate> gate = std::make_shared<test::ReplyGate>();
};

TEST_F(NodePromotionGatewayTest, AValidOfferArrivesCheckedWithinTheDeadline)
{
    // The gateway is given no clock, so the offer has to be valid at the real current time.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    ads.selectAds.pushSuccess(test::validOffer(now));
    const std::optional<PromotionResult> result = select();
    ASSERT_TRUE(result && !result->failed());
    ASSERT_TRUE(result->promotion);
    EXPECT_EQ(result->promotion->price, QStringLiteral("CNY 499.00"));
    ASSERT_EQ(ads.selectAds.requests().size(), 1u);
    EXPECT_EQ(ads.selectAds.requests().at(0).placement(), ad::AD_PLACEMENT_SEARCH_RESULT_BAND);
    // Measured by the fake service: the call has a limit of 2000 ms, and the lower bound leaves up
    // to a second for a slow start.
    EXPECT_GT(ads.lastDeadlineLeftMs.load(), 1000);
    EXPECT_LE(ads.lastDeadlineLeftMs.load(), 2000);
}

TEST_F(NodePromotionGatewayTest, MalformedOffersAndFailuresShowNothing)
{
    ad::SelectAdsResponse malformed = test::validOffer(QDateTime::currentSecsSinceEpoch());
    // Only the country is wrong. The call itself succeeded, so the result is not failed and merely
    // has no promotion.
    malformed.mutable_selection()->set_resolved_country_code("US");
    ads.selectAds.pushSuccess(malformed);
    std::optional<PromotionResult> result = select();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->failed());
    EXPECT_FALSE(result->promotion);

    ads.selectAds.pushFailure(grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "signed out"));
    result = select();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->failed());
    EXPECT_FALSE(result->promotion);
}

TEST_F(NodePromotionGatewayTest, ACancelledLateOfferIsNeverDelivered)
{
    ads.selectAds.push(test::UnaryReply<ad::SelectAdsResponse>::success(
        test::validOffer(QDateTime::currentSecsSinceEpoch()), gate));
    // Declared before the call, so the flag the callback refers to outlives the call handle.
    bool delivered = false;
    std::unique_ptr<PromotionCall> call = gateway.select(QStringLiteral("zh-CN"), PromotionPage::search,
        [&delivered](PromotionResult) { delivered = true; });
    // The offer must be waiting on the server before the cancel, or the test would not cover a
    // late answer.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));
    call->cancel();
    // Opened only after the cancel; the other way round the offer could arrive in time and be
    // delivered rightly.
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 0; }));
    // The handler has passed the gate by now, and this turn of the event loop gives a wrongly
    // queued delivery the chance to show itself.
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

TEST_F(NodePromotionGatewayTest, WithoutAConnectionSelectThrowsAtOnce)
{
    // The gateway shares this holder and does not keep a channel of its own, so emptying it after
    // construction still takes effect. The error is thrown by select itself, and the callback must
    // not run at all.
    channels.channel.reset();
    EXPECT_THROW(gateway.select(QStringLiteral("zh-CN"), PromotionPage::pdf, [](PromotionResult) { FAIL(); }),
        ChannelNotInitializedError);
}

}  // namespace
}  // namespace tolvane
