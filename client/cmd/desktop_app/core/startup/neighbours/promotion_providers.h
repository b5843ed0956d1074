#pragma once

// What the promotions area needs from start-up: the gateway to the node agent's promotions and
// the scope that keys promotion state. The defaults fail (gateway) or stand for a guest (scope);
// the start-up gate overrides both.

#include "core/state/provider.h"

#include <QString>

#include <memory>

namespace tolvane {

struct PromotionScope {
    qint64 generation = 0;
    QString profile = QStringLiteral("guest");
    bool operator==(const PromotionScope&) const = default;
};

// Selects sponsored promotions; the promotions area adds its operations.
class PromotionGateway {
public:
    virtual ~PromotionGateway() = default;
};

// The gateway that asks the node agent.
class NodePromotionGateway final : public PromotionGateway {};

extern const Provider<std::shared_ptr<PromotionGateway>> promotionGatewayProvider;
extern const Provider<PromotionScope> promotionScopeProvider;

}  // namespace tolvane
