#pragma once

// The wire side of promotions: the one request the app sends and the strict reading of the answer.

#include "core/startup/neighbours/promotion_gateway.h"

#include "brivanta/facade/ad/ad.pb.h"

#include <QDateTime>

#include <optional>

namespace tolvane {

brivanta::facade::ad::SelectAdsRequest promotionRequest(const QString& locale, PromotionPage page);

// Only the first item is read; a partial, foreign or expired answer is absent.
std::optional<SearchPromotion> mapSearchPromotion(const brivanta::facade::ad::SelectAdsResponse& response,
    const QDateTime& now);

}  // namespace tolvane
