#include "core/startup/neighbours/promotion_providers.h"

#include "core/utils/app_errors.h"

namespace tolvane {

const Provider<std::shared_ptr<PromotionGateway>> promotionGatewayProvider{
    "promotionGatewayProvider", [](Ref&) -> std::shared_ptr<PromotionGateway> {
        throw StateError(QStringLiteral("advertising composition missing"));
    }};

const Provider<PromotionScope> promotionScopeProvider{"promotionScopeProvider",
                                                      [](Ref&) { return PromotionScope{}; }};

}  // namespace tolvane
