/*
 * Builds a filled response holding one priced product and lets the fake service answer with it.
 * validOffer takes the time as an argument, so its result depends only on its inputs, while
 * serveSampleOffers supplies the clock.
 */
#include "testing/fake_promotion/sample_offers.h"

#include "testing/fake_promotion/fake_ad_service.h"

#include <chrono>

namespace tolvane::test {

namespace adv1 = brivanta::server::ad::v1;

ad::SelectAdsResponse validOffer(std::int64_t nowSeconds, std::int64_t lifetimeSeconds)
{
    ad::SelectAdsResponse response;
    // The facade's outcome and the inner selection's status are separate fields, and both say
    // filled.
    response.set_outcome(ad::AD_OUTCOME_FILLED);
    adv1::AdSelectionResponse* selection = response.mutable_selection();
    selection->set_decision_id("decision-1");
    selection->mutable_generated_at()->set_seconds(nowSeconds);
    // Expiry counts from generation: with a lifetime of 3600 the offer can be shown for an hour.
    // Zero or a negative lifetime gives an offer that is already over.
    selection->mutable_display_expires_at()->set_seconds(nowSeconds + lifetimeSeconds);
    selection->set_status(adv1::AD_SELECTION_STATUS_FILLED);
    selection->set_resolved_country_code("CN");
    selection->set_source(adv1::AD_SOURCE_JD);
    adv1::AdItem* item = selection->add_items();
    item->set_rank(1);
    item->set_disclosure_text("广告");
    adv1::CommerceProduct* product = item->mutable_product();
    product->set_item_id("item-1");
    product->set_title("便携文档扫描仪 A4 高速双面");
    product->set_destination_url("https://item.shop.example.cn/100001.html");
    product->set_source(adv1::AD_SOURCE_JD);
    adv1::Money* price = product->mutable_price();
    price->set_currency_code("CNY");
    // Minor units with two fraction digits: 49900 stands for 499.00 CNY.
    price->set_minor_units(49900);
    price->set_fraction_digits(2);
    return response;
}

void serveSampleOffers(FakeAdService& service)
{
    service.selectAds.answerWith([](const ad::SelectAdsRequest&, ad::SelectAdsResponse* reply) {
        // Read at each request, not at installation, so a long-running fake keeps handing out
        // offers that have not expired.
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        *reply = validOffer(now.count(), 3600);
        return grpc::Status::OK;
    });
}

} // namespace tolvane::test
