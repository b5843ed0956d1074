/*
 * Builds the contextual request for a page and turns the answer into a promotion, or into nothing.
 * The answer is first checked for its outcome, source, country, item count and timestamps; title,
 * price, address and expiry then go to validatedPromotion, the last gate.
 */
#include "features/promotion/data/node/promotion_mapping.h"

#include "core/services/wire_timestamp.h"

#include "features/promotion/data/promotion_checks.h"

namespace tolvane {

namespace ad = brivanta::facade::ad;
namespace adv1 = brivanta::server::ad::v1;

namespace {

constexpr qint64 kLastSecondOf9999 = 253'402'300'799;
// The request asks for one item, yet an answer of up to six is still read; seven make the whole
// answer absent.
constexpr int kMaxItems = 6;

// Starting at 1 refuses a timestamp that is present but left at its default of zero seconds.
bool instantInRange(const google::protobuf::Timestamp& stamp)
{
    return stamp.seconds() >= 1 && stamp.seconds() <= kLastSecondOf9999 && stamp.nanos() >= 0
        && stamp.nanos() <= 999'999'999;
}

QDateTime instantOf(const google::protobuf::Timestamp& stamp)
{
    return wireTimestampUtc(stamp);
}

}  // namespace

ad::SelectAdsRequest promotionRequest(const QString& locale, PromotionPage page)
{
    ad::SelectAdsRequest request;
    // Set without a condition: SearchPromotionRegion calls the gateway only while the preference
    // phase is enabled.
    request.set_enabled(true);
    request.set_locale(locale.toStdString());
    request.set_personalization_mode(ad::PERSONALIZATION_MODE_CONTEXTUAL);
    request.set_max_items(1);
    request.set_region_resolution_mode(ad::REGION_RESOLUTION_MODE_SERVER_OBSERVED);
    if (page == PromotionPage::pdf) {
        request.set_page_context(ad::AD_PAGE_CONTEXT_PDF_TOOLS);
        request.set_placement(ad::AD_PLACEMENT_TOOL_PAGE_BAND);
    } else {
        request.set_page_context(ad::AD_PAGE_CONTEXT_SEARCH);
        request.set_placement(ad::AD_PLACEMENT_SEARCH_RESULT_BAND);
    }
    return request;
}

std::optional<SearchPromotion> mapSearchPromotion(const ad::SelectAdsResponse& response, const QDateTime& now)
{
    if (response.has_error() || response.outcome() != ad::AD_OUTCOME_FILLED || !response.has_selection())
        return std::nullopt;
    const adv1::AdSelectionResponse& selection = response.selection();
    // The filled status is required here as well as in the outer outcome.
    if (selection.status() != adv1::AD_SELECTION_STATUS_FILLED || selection.source() != adv1::AD_SOURCE_JD
        || selection.resolved_country_code() != "CN" || selection.items_size() < 1
        || selection.items_size() > kMaxItems)
        return std::nullopt;
    if (!selection.has_generated_at() || !selection.has_display_expires_at()
        || !instantInRange(selection.generated_at()) || !instantInRange(selection.display_expires_at()))
        return std::nullopt;
    const adv1::AdItem& item = selection.items(0);
    // The product must carry the selection's source, already known to be JD, because
    // validatedPromotion writes that source as a fixed text.
    if (!item.has_product() || item.product().source() != selection.source() || !item.product().has_price())
        return std::nullopt;
    const adv1::CommerceProduct& product = item.product();
    // Expiry goes before generation: both are QDateTime, so a swap would compile and refuse each
    // valid offer. The amount goes as text, where a negative one such as "-5" fails the digits
    // pattern.
    return validatedPromotion(QString::fromStdString(product.price().currency_code()),
        qint64(product.price().fraction_digits()), instantOf(selection.display_expires_at()),
        instantOf(selection.generated_at()), QString::number(product.price().minor_units()), now,
        QString::fromStdString(product.title()), QString::fromStdString(product.destination_url()));
}

}  // namespace tolvane
