/*
 * Defines the promotion defaults, which fail at two different moments: reading the gateway
 * provider throws at once, while the default factory yields a gateway that can be created and held
 * and throws only when a promotion is requested.
 */
#include "core/startup/neighbours/promotion_providers.h"

#include "core/utils/app_errors.h"

namespace tolvane {

namespace {

class UnconnectedPromotionGateway final : public PromotionGateway {
public:
    std::unique_ptr<PromotionCall> select(const QString&, PromotionPage, std::function<void(PromotionResult)>) override
    {
        // Thrown out of select() itself, so the caller gets no call object and `done` never runs.
        throw StateError(QStringLiteral("NodeAgentConnector 未初始化，请先调用 initialize()"));
    }
};

}  // namespace

const Provider<std::shared_ptr<PromotionGateway>> promotionGatewayProvider{
    "promotionGatewayProvider", [](Ref&) -> std::shared_ptr<PromotionGateway> {
        throw StateError(QStringLiteral("advertising composition missing"));
    }};

const Provider<PromotionScope> promotionScopeProvider{"promotionScopeProvider",
                                                      [](Ref&) { return PromotionScope{}; }};

const Provider<PromotionGatewayFactory> promotionGatewayFactoryProvider{"promotionGatewayFactoryProvider",
    [](Ref&) -> PromotionGatewayFactory {
        return [] { return std::make_shared<UnconnectedPromotionGateway>(); };
    }};

}  // namespace tolvane
