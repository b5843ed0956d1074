#pragma once

// What the promotions area needs from start-up: the gateway to the node agent's promotions and
// the scope that keys promotion state. The defaults fail (gateway) or stand for a guest (scope);
// the start-up gate overrides both. The gate builds its gateway with the factory that the
// production wiring supplies; without one, every request fails as if there were no connection.

#include "core/startup/neighbours/promotion_gateway.h"
#include "core/state/provider.h"

#include <QString>

#include <functional>
#include <memory>

namespace tolvane {

struct PromotionScope {
    qint64 generation = 0;
    QString profile = QStringLiteral("guest");
    bool operator==(const PromotionScope&) const = default;
};

using PromotionGatewayFactory = std::function<std::shared_ptr<PromotionGateway>()>;

extern const Provider<std::shared_ptr<PromotionGateway>> promotionGatewayProvider;
extern const Provider<PromotionScope> promotionScopeProvider;
extern const Provider<PromotionGatewayFactory> promotionGatewayFactoryProvider;

}  // namespace tolvane
